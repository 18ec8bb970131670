# The include lines of the core run downwards only, as its layers link: a file of a layer may
# include the headers of the layers it links (directly or through others) and of none else, and
# no file of the core includes a front end. The link check (kresto_warstwa) fails on a call
# that runs upwards; this one also on a header that is only a header.
#   cmake -DZRODLA=<source tree> -DTABELA=<build>/warstwy_includow.txt -P kierunek_includow.cmake
# Each line of the table: layer|folder|its sources|the layers it may use (kresto_warstwa.cmake
# writes it from the layers' own declarations).
cmake_minimum_required(VERSION 3.25)

# The front ends, above every layer of the core: the core includes none of their headers.
set(przody raport cli ui)

file(STRINGS "${TABELA}" wiersze)
set(warstwy "")
foreach(wiersz IN LISTS wiersze)
  string(REPLACE "|" ";" pola "${wiersz}")
  list(GET pola 0 w)
  list(GET pola 1 folder)
  list(GET pola 2 zrodla)
  list(GET pola 3 dozwolone)
  string(REPLACE "," ";" zrodla "${zrodla}")
  string(REPLACE "," ";" dozwolone "${dozwolone}")
  list(APPEND warstwy ${w})
  set(folder_${w} ${folder})
  set(dozwolone_${w} ${dozwolone})
  list(LENGTH dozwolone ile)
  # A folder's files that no source list names belong to its lowest layer (state/ holds two).
  if(NOT DEFINED najnizsza_${folder})
    set(najnizsza_${folder} ${w})
    set(ile_${folder} ${ile})
    list(APPEND foldery ${folder})
  elseif(ile LESS ile_${folder})
    set(najnizsza_${folder} ${w})
    set(ile_${folder} ${ile})
  endif()
  foreach(z IN LISTS zrodla)
    set(warstwa_pliku_${folder}/${z} ${w})
    # A source's header belongs to the same layer.
    string(REGEX REPLACE "\\.cpp$" ".h" naglowek "${z}")
    set(warstwa_pliku_${folder}/${naglowek} ${w})
  endforeach()
endforeach()

# The layer of a file of the source tree, or empty for one outside the core's layer folders.
function(warstwa_pliku plik wynik)
  if(DEFINED warstwa_pliku_${plik})
    set(${wynik} ${warstwa_pliku_${plik}} PARENT_SCOPE)
    return()
  endif()
  get_filename_component(folder "${plik}" DIRECTORY)
  if(DEFINED najnizsza_${folder})
    set(${wynik} ${najnizsza_${folder}} PARENT_SCOPE)
  else()
    set(${wynik} "" PARENT_SCOPE)
  endif()
endfunction()

set(bledy "")
foreach(folder IN LISTS foldery)
  # The tests of a folder link the whole core; only the folder's own files are held.
  file(GLOB pliki RELATIVE "${ZRODLA}" "${ZRODLA}/${folder}/*.h" "${ZRODLA}/${folder}/*.cpp")
  foreach(plik IN LISTS pliki)
    warstwa_pliku("${plik}" w)
    file(STRINGS "${ZRODLA}/${plik}" includy REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(linia IN LISTS includy)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" cel "${linia}")
      string(REGEX MATCH "^[^/]*" pierwszy "${cel}")
      if(pierwszy IN_LIST przody)
        string(APPEND bledy "  ${plik} (${w}) includes ${cel}, a front end\n")
        continue()
      endif()
      warstwa_pliku("${cel}" w_celu)
      if(w_celu STREQUAL "" OR w_celu IN_LIST dozwolone_${w})
        continue()
      endif()
      string(APPEND bledy "  ${plik} (${w}) includes ${cel} (${w_celu}), a layer it does not link\n")
    endforeach()
  endforeach()
endforeach()

# Only platform/ (and the Win32 window, which is the system's own toolkit) touches the system:
# the program's other files include none of its headers. Tests, benchmarks and fuzz targets set
# up what they test with them and are not held.
set(naglowki_systemu unistd fcntl windows winbase winnt winuser shlobj shellapi io direct dirent pthread
    termios poll signal errno sys/[a-z_]+)
list(JOIN naglowki_systemu "|" wzor_systemu)
foreach(folder IN LISTS foldery przody)
  if(folder STREQUAL "platform")
    continue()
  endif()
  file(GLOB pliki RELATIVE "${ZRODLA}" "${ZRODLA}/${folder}/*.h" "${ZRODLA}/${folder}/*.cpp")
  foreach(plik IN LISTS pliki)
    file(STRINGS "${ZRODLA}/${plik}" includy REGEX "^[ \t]*#[ \t]*include[ \t]*<(${wzor_systemu})\\.h>")
    foreach(linia IN LISTS includy)
      string(STRIP "${linia}" linia)
      string(APPEND bledy "  ${plik}: ${linia}, a header of the system outside platform/\n")
    endforeach()
  endforeach()
endforeach()

if(bledy)
  message(FATAL_ERROR "Include lines that run against the layers (see ARCHITECTURE.md):\n${bledy}")
endif()
list(LENGTH warstwy ile_warstw)
message(STATUS "The include lines of ${ile_warstw} layers run downwards only")
