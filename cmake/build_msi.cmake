# Builds the Windows Installer package of trivalis.exe with wixl (msitools)
# from packaging/trivalis.wxs:
#   cmake -DVERSION=1.2.3 -DEXE=<trivalis.exe> -DOUTPUT=<file.msi> -P build_msi.cmake
# WORK (default: OUTPUT's folder/msi-staging) is the folder where the package's
# files are staged. The package holds no date but SOURCE_DATE_EPOCH (or now,
# when that is unset), so the same inputs give the same bytes.
cmake_minimum_required(VERSION 3.22)
foreach(var VERSION EXE OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "build_msi.cmake: ${var} is not set")
  endif()
endforeach()
set(source_dir ${CMAKE_CURRENT_LIST_DIR}/..)
set(WXS ${source_dir}/packaging/trivalis.wxs)
set(ICON ${source_dir}/launcher/trivalis.ico)
get_filename_component(OUTPUT "${OUTPUT}" ABSOLUTE)
get_filename_component(out_dir "${OUTPUT}" DIRECTORY)
if(NOT DEFINED WORK)
  set(WORK ${out_dir}/msi-staging)
endif()

# The same for every version, for ever: Windows Installer finds the installed
# Trivalis by it, to replace it by a newer one.
set(upgrade_code F6C4A31A-B17F-4877-A516-16DF834B81AD)
# A product code per version, derived from the version (a name-based UUID in
# the upgrade code's namespace) so that a rebuild gives the same one.
string(UUID product_code NAMESPACE ${upgrade_code} NAME "ProductCode ${VERSION}" TYPE SHA1 UPPER)

find_program(WIXL wixl REQUIRED)
find_program(MSIBUILD msibuild REQUIRED)
find_program(MSIINFO msiinfo REQUIRED)
find_program(FAKETIME faketime REQUIRED)

# string(TIMESTAMP) gives SOURCE_DATE_EPOCH when that is set.
string(TIMESTAMP epoch "%s" UTC)
string(TIMESTAMP stamp "%Y-%m-%d %H:%M:%S" UTC)

# wixl finds the files named in the source in its working folder. The cabinet
# records each file's time (as local time) and attributes: copies with the
# release time and fixed permissions, and UTC as local time, keep those the
# builder's.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}" "${out_dir}")
file(COPY_FILE "${EXE}" "${WORK}/trivalis.exe")
file(COPY_FILE "${ICON}" "${WORK}/trivalis.ico")
execute_process(COMMAND chmod 0644 trivalis.exe trivalis.ico WORKING_DIRECTORY "${WORK}"
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND touch -d "@${epoch}" trivalis.exe trivalis.ico WORKING_DIRECTORY "${WORK}"
                COMMAND_ERROR_IS_FATAL ANY)

# wixl writes the current time into the summary information as the creation
# and last-save times, and a random package code: it runs with its clock
# stopped at the release time, and the package code is set afterwards.
file(REMOVE "${OUTPUT}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${FAKETIME} -f "${stamp}"
          ${WIXL} --arch x64 -D Version=${VERSION} -D ProductCode=${product_code}
          -D UpgradeCode=${upgrade_code} -o "${OUTPUT}" "${WXS}"
  WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE status ERROR_VARIABLE wixl_messages)
if(NOT status EQUAL 0 OR wixl_messages MATCHES "WARNING|CRITICAL")
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "wixl failed (${status}):\n${wixl_messages}")
endif()

# The package code names one package: it changes with any of the package's
# inputs (the program, the icon, the source, the version, the tool), and
# only then.
execute_process(COMMAND ${WIXL} --version OUTPUT_VARIABLE wixl_version
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(inputs "${VERSION} wixl ${wixl_version}")
foreach(file "${WORK}/trivalis.exe" "${WORK}/trivalis.ico" "${WXS}")
  file(SHA256 "${file}" hash)
  string(APPEND inputs " ${hash}")
endforeach()
string(UUID package_code NAMESPACE ${upgrade_code} NAME "PackageCode ${inputs}" TYPE SHA1 UPPER)

# msibuild -s sets the subject, author, template and package code together;
# the first three are given back as wixl wrote them.
execute_process(COMMAND ${MSIINFO} suminfo "${OUTPUT}" OUTPUT_VARIABLE suminfo
                COMMAND_ERROR_IS_FATAL ANY)
foreach(field Subject Author Template)
  if(NOT suminfo MATCHES "(^|\n)${field}: ([^\n]*)")
    message(FATAL_ERROR "no ${field} in the summary information:\n${suminfo}")
  endif()
  set(${field} "${CMAKE_MATCH_2}")
endforeach()
execute_process(COMMAND ${MSIBUILD} "${OUTPUT}" -s "${Subject}" "${Author}" "${Template}"
                        "{${package_code}}" COMMAND_ERROR_IS_FATAL ANY)
