# Builds the study page: the skeleton with the catalogue script and the UI
# script put in place of their markers, byte for byte. The UI script is
# itself assembled first: each of its markers /*{name}*/ is replaced by the
# module ${UI_DIR}/name.js, in the order the markers stand. A module without
# a marker is an error, so none is left out unnoticed. The script goes into
# the page without its whole-line comments and indentation, and the
# catalogue without its whole-line comments: they are for the sources'
# readers, and no line of either continues a string or a template, so this
# changes no code.
cmake_policy(VERSION 3.22)
file(READ ${SKELETON} page)
file(READ ${CATALOGUE} catalogue)
file(READ ${UI} ui)
foreach(marker "/*{catalogue}*/" "/*{ui}*/")
  string(FIND "${page}" "${marker}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${SKELETON} lacks the marker ${marker}")
  endif()
endforeach()

string(REGEX MATCHALL "/\\*{[a-z_]+}\\*/" markers "${ui}")
set(used "")
foreach(marker IN LISTS markers)
  string(REGEX REPLACE "^/\\*{([a-z_]+)}\\*/$" "\\1" name "${marker}")
  if(NOT EXISTS ${UI_DIR}/${name}.js)
    message(FATAL_ERROR "${UI} names the module ${name}, but ${UI_DIR}/${name}.js is missing")
  endif()
  file(READ ${UI_DIR}/${name}.js module)
  string(REPLACE "${marker}" "${module}" ui "${ui}")
  list(APPEND used ${name}.js)
endforeach()
file(GLOB modules RELATIVE ${UI_DIR} ${UI_DIR}/*.js)
foreach(module IN LISTS modules)
  if(NOT module IN_LIST used)
    message(FATAL_ERROR "${UI_DIR}/${module} is not named in ${UI}")
  endif()
endforeach()

string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" ui "\n${ui}")
string(REGEX REPLACE "\n[ \t]+" "\n" ui "${ui}")
string(REGEX REPLACE "^\n+" "" ui "${ui}")
string(REGEX REPLACE "\n\n+" "\n" ui "${ui}")

# The catalogue goes in without its whole-line comments too (its records
# are one a line, none of them a comment).
string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" catalogue "\n${catalogue}")
string(REGEX REPLACE "^\n+" "" catalogue "${catalogue}")

string(REPLACE "/*{catalogue}*/" "${catalogue}" page "${page}")
string(REPLACE "/*{ui}*/" "${ui}" page "${page}")
file(WRITE ${OUT}.tmp "${page}")
file(RENAME ${OUT}.tmp ${OUT})
