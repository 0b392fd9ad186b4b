# The AppStream releases of a Debian change log: one <release> per entry,
# newest first as there, with the entry's version, its date and its items as
# the release notes. Sets out_var to the XML of the list's elements.
function(appstream_releases changelog out_var)
  file(READ "${changelog}" text)
  # One list element per line; a semicolon inside a line is kept as a
  # placeholder until the line is read.
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  set(releases "")
  set(items "")
  set(version "")
  foreach(line IN LISTS lines)
    string(REPLACE "<semicolon>" ";" line "${line}")
    string(REPLACE "&" "&amp;" line "${line}")
    string(REPLACE "<" "&lt;" line "${line}")
    string(REPLACE ">" "&gt;" line "${line}")
    if(line MATCHES "^[a-z0-9][a-z0-9.+-]* \\(([^)]+)\\)")
      set(version "${CMAKE_MATCH_1}")
      set(items "")
    elseif(line MATCHES "^  \\* (.*)$")
      if(items)
        string(APPEND items "</li>\n")
      endif()
      string(APPEND items "          <li>${CMAKE_MATCH_1}")
    elseif(line MATCHES "^    +(.*)$" AND items)
      string(APPEND items " ${CMAKE_MATCH_1}")
    elseif(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
      set(year ${CMAKE_MATCH_3})
      math(EXPR day "${CMAKE_MATCH_1}" OUTPUT_FORMAT DECIMAL)
      list(FIND months ${CMAKE_MATCH_2} month)
      if(NOT version OR NOT items OR month LESS 0)
        message(FATAL_ERROR "${changelog}: an entry without version, items or date")
      endif()
      math(EXPR month "${month} + 1")
      foreach(part month day)
        if(${part} LESS 10)
          set(${part} 0${${part}})
        endif()
      endforeach()
      string(APPEND releases
             "    <release version=\"${version}\" date=\"${year}-${month}-${day}\">\n"
             "      <description>\n"
             "        <ul>\n"
             "${items}</li>\n"
             "        </ul>\n"
             "      </description>\n"
             "    </release>\n")
      set(version "")
      set(items "")
    endif()
  endforeach()
  if(NOT releases)
    message(FATAL_ERROR "${changelog}: no entry")
  endif()
  string(REGEX REPLACE "\n$" "" releases "${releases}")
  set(${out_var} "${releases}" PARENT_SCOPE)
endfunction()
