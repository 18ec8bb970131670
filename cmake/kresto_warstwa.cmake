# kresto_warstwa(NAME SOURCES a.cpp ... [LINKS lower layers ...])
# One layer of the core: a static library that links only the layers below it. A program built
# from every object of the layer and from nothing but those layers, NAME_warstwa, is linked
# with each build, so that a call into a layer above, or into one beside it that the layer may
# not use, fails the build at once as an undefined reference.
function(kresto_warstwa name)
  cmake_parse_arguments(arg "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${arg_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(arg_LINKS)
    target_link_libraries(${name} PUBLIC ${arg_LINKS})
  endif()
  # libFuzzer builds instrument every object for a runtime that only the fuzz targets link.
  if(NOT KRESTO_FUZZ)
    add_executable(${name}_warstwa ${PROJECT_SOURCE_DIR}/cmake/warstwa_main.cpp)
    target_link_libraries(${name}_warstwa PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>")
  endif()
endfunction()
