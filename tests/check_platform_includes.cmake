cmake_minimum_required(VERSION 3.25)
# The layers, checked on every include line of src/ and apps/ (run with -DROOT=<tree>):
# - the engine layer (src/platform/) never includes the game (board/ circles/ game/ frontend/
#   scenes/ inspect/ feedback/);
# - the feedback only watches: no other part of the game includes it;
# - SDL headers only in src/platform/sdl, emscripten's only in src/platform/web, jni.h only in
#   src/platform/android: the game, the rest of the engine layer and the mains stay portable;
# - the game and the portable engine layer never include a backend: only the apps choose one, and
#   each its own (the desktop SDL, the web page the browser backend, the driver none); no backend
#   includes another;
# - platform/input needs nothing of the engine, platform/base nothing at all of the platform;
# - what the page draws with (src/platform/web/drawing) is portable: no emscripten, so the native
#   tests run it.
# Every folder of src/, src/platform/ and apps/ must be one of those named here, so that a new one
# is placed in the layers before its first include.
# The game, and the feedback that watches it.
set(watched_folders board circles game frontend scenes inspect)
set(game_folders ${watched_folders} feedback)
set(portable_folders audio base engine physics input loop render services)
set(backend_folders sdl web android)
set(app_folders desktop web sim)

list(JOIN watched_folders "|" watched_any)
list(JOIN game_folders "|" game_any)
list(JOIN portable_folders "|" portable_any)
set(game "(${game_any})/")
set(portable "^src/(${game_any}|platform/(${portable_any}))/")

# A rule is four entries: its name, the files it covers, the files it exempts and the include it
# forbids (regular expressions; a rule exempts nothing with "^$").
set(rules
  "the engine layer includes the game" "^src/platform/" "^$" "${game}"
  "the game includes the feedback" "^src/(${watched_any})/" "^$" "feedback/"
  "SDL outside src/platform/sdl" "." "^src/platform/sdl/" "SDL"
  "emscripten outside src/platform/web" "." "^src/platform/web/" "emscripten"
  "jni.h outside src/platform/android" "." "^src/platform/android/" "jni\\.h"
  "a backend included by portable code" "${portable}" "^$" "platform/(sdl|web|android)/"
  "another backend in the SDL one or the desktop" "^(src/platform/sdl|apps/desktop)/" "^$" "platform/(web|android)/"
  "another backend in the browser one or the web page" "^(src/platform/web|apps/web)/" "^$" "platform/(sdl|android)/"
  "another backend in the Android one" "^src/platform/android/" "^$" "platform/(sdl|web)/"
  "a backend in the headless driver" "^apps/sim/" "^$" "platform/(sdl|web|android)/"
  "platform/input includes the engine" "^src/platform/input/" "^$" "platform/(engine|loop)/"
  "platform/base includes a layer above it" "^src/platform/base/" "^$" "platform/"
  "emscripten in the page's portable drawing" "^src/platform/web/drawing/" "^$" "emscripten"
)

# Folders the table does not place.
set(strangers "")
foreach(parent_known "src;${game_folders};platform" "src/platform;${portable_folders};${backend_folders}"
                     "apps;${app_folders}")
  list(POP_FRONT parent_known parent)
  file(GLOB entries LIST_DIRECTORIES true RELATIVE ${ROOT}/${parent} ${ROOT}/${parent}/*)
  foreach(e ${entries})
    if(IS_DIRECTORY ${ROOT}/${parent}/${e} AND NOT e IN_LIST parent_known)
      list(APPEND strangers "a folder no layer names: ${parent}/${e}")
    endif()
  endforeach()
endforeach()
if(strangers)
  list(JOIN strangers "\n  " text)
  message(FATAL_ERROR "place each folder in the layers (tests/check_platform_includes.cmake):\n  ${text}")
endif()

list(LENGTH rules count)
math(EXPR last "${count} - 1")

file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/src/*.h ${ROOT}/src/*.cpp ${ROOT}/apps/*.h ${ROOT}/apps/*.cpp)
set(offenders "")
foreach(f ${sources})
  file(STRINGS ${ROOT}/${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(i RANGE 0 ${last} 4)
    list(SUBLIST rules ${i} 4 rule)
    list(GET rule 0 name)
    list(GET rule 1 covers)
    list(GET rule 2 exempts)
    list(GET rule 3 header)
    if(NOT f MATCHES "${covers}" OR f MATCHES "${exempts}")
      continue()
    endif()
    foreach(line ${includes})
      if(line MATCHES "include[ \t]*[<\"]${header}")
        string(STRIP "${line}" line)
        list(APPEND offenders "${name}: ${f}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " text)
  message(FATAL_ERROR "includes across the layers:\n  ${text}")
endif()
message(STATUS "every include keeps to its layer")
