# kresto_warstwa(NAME SOURCES a.cpp ... [LINKS lower layers ...])
# One layer of the core: a static library that links only the layers below it. A program built
# from every object of the layer and from nothing but those layers, NAME_warstwa, is linked
# with each build, so that a call into a layer above, or into one beside it that the layer may
# not use, fails the build at once as an undefined reference.
function(kresto_warstwa name)
  cmake_parse_arguments(arg "" "" "SOURCES;LINKS" ${ARGN})
  # The same layers for the check of the include lines (kresto_warstwy_includow).
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY KRESTO_WARSTWY ${name})
  set_property(GLOBAL PROPERTY KRESTO_WARSTWA_${name}_FOLDER ${folder})
  set_property(GLOBAL PROPERTY KRESTO_WARSTWA_${name}_ZRODLA ${arg_SOURCES})
  set_property(GLOBAL PROPERTY KRESTO_WARSTWA_${name}_LINKI ${arg_LINKS})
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

# kresto_warstwy_includow(): once every layer is declared, a test that an #include line never
# runs upwards or sideways where the layers' links do not (cmake/kierunek_includow.cmake). The
# layers of the links above are the only table: each layer's file lists its folder, its sources
# and every layer it may use.
function(kresto_warstwy_includow)
  if(NOT KRESTO_TESTS)
    return()
  endif()
  get_property(warstwy GLOBAL PROPERTY KRESTO_WARSTWY)
  set(tabela "")
  foreach(w IN LISTS warstwy)
    # Every layer reachable through the links, the layer itself included.
    set(dozwolone ${w})
    set(do_przejscia ${w})
    while(do_przejscia)
      list(POP_FRONT do_przejscia biezaca)
      get_property(linki GLOBAL PROPERTY KRESTO_WARSTWA_${biezaca}_LINKI)
      foreach(l IN LISTS linki)
        if(NOT l IN_LIST dozwolone)
          list(APPEND dozwolone ${l})
          list(APPEND do_przejscia ${l})
        endif()
      endforeach()
    endwhile()
    get_property(folder GLOBAL PROPERTY KRESTO_WARSTWA_${w}_FOLDER)
    get_property(zrodla GLOBAL PROPERTY KRESTO_WARSTWA_${w}_ZRODLA)
    list(JOIN zrodla "," zrodla)
    list(JOIN dozwolone "," dozwolone)
    string(APPEND tabela "${w}|${folder}|${zrodla}|${dozwolone}\n")
  endforeach()
  set(plik ${PROJECT_BINARY_DIR}/warstwy_includow.txt)
  file(WRITE ${plik} "${tabela}")
  add_test(NAME warstwy_includow
    COMMAND ${CMAKE_COMMAND} -DZRODLA=${PROJECT_SOURCE_DIR} -DTABELA=${plik}
            -P ${PROJECT_SOURCE_DIR}/cmake/kierunek_includow.cmake)
endfunction()
