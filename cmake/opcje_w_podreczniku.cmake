# Every option that kresto-cli --help names stands in its manual page: the two are written
# apart, so a new option must reach both.
#   cmake -DCLI=<kresto-cli> -DSTRONA=<page.1> -DJEZYK=<locale> -P opcje_w_podreczniku.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=${JEZYK} LC_MESSAGES=${JEZYK} LANG=${JEZYK} ${CLI} --help
                OUTPUT_VARIABLE pomoc RESULT_VARIABLE kod)
if(NOT kod EQUAL 0)
  message(FATAL_ERROR "${CLI} --help ended with ${kod}")
endif()
# An option begins a word: after a blank, a bracket or a bar, never inside a word (UTF-8, e.g.).
# Brackets and semicolons would be read as list syntax: they become blanks first.
string(REGEX REPLACE "[][;]" " " pomoc "${pomoc}")
string(REGEX MATCHALL "(^|[ \t\n(|,])--?[a-zA-Z][a-zA-Z-]*" znalezione "${pomoc}")
set(opcje "")
foreach(z IN LISTS znalezione)
  string(REGEX REPLACE "^[^-]+" "" z "${z}")
  list(APPEND opcje ${z})
endforeach()
list(REMOVE_DUPLICATES opcje)
list(LENGTH opcje ile)
if(ile LESS 5)
  message(FATAL_ERROR "--help names only ${ile} options (${opcje}): is it the help text?\n${pomoc}")
endif()

file(READ "${STRONA}" strona)
# roff writes a hyphen of an option as \-.
string(REPLACE "\\-" "-" strona "${strona}")
set(brak "")
foreach(o IN LISTS opcje)
  if(NOT strona MATCHES "(^|[^a-zA-Z-])${o}([^a-zA-Z-]|$)")
    list(APPEND brak ${o})
  endif()
endforeach()
if(brak)
  message(FATAL_ERROR "${STRONA} lacks options that --help names: ${brak}")
endif()
message(STATUS "${STRONA} names all ${ile} options of --help (${JEZYK})")
