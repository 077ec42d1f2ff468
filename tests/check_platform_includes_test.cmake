# The include check itself: it passes on a tree that keeps to the layers and fails, naming the
# file, on every kind of include that crosses them. Run with -DROOT=<source tree> -DWORK=<scratch>.
set(check ${CMAKE_CURRENT_LIST_DIR}/check_platform_includes.cmake)
set(failures "")

# Runs the check on `tree`; `expect` is PASS or the text its failure must contain.
function(expect_check tree expect label)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${tree} -P ${check}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect STREQUAL "PASS")
    if(NOT rc EQUAL 0)
      list(APPEND failures "${label}: the check failed on a clean tree:\n${err}")
    endif()
  elseif(rc EQUAL 0)
    list(APPEND failures "${label}: the check passed")
  else()
    string(FIND "${err}" "${expect}" at)
    if(at EQUAL -1)
      list(APPEND failures "${label}: the failure does not say \"${expect}\":\n${err}")
    endif()
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

# A copy of the real tree with the game's manager planted in a platform service.
set(copy ${WORK}/copy)
file(REMOVE_RECURSE ${copy})
file(COPY ${ROOT}/src ${ROOT}/apps DESTINATION ${copy})
expect_check(${copy} PASS "the copied tree")
file(APPEND ${copy}/src/platform/services/Log.cpp "#include \"game/GameMg.h\"\n")
expect_check(${copy} "src/platform/services/Log.cpp: #include \"game/GameMg.h\"" "game code in the engine layer")

# A small tree with one file of each layer, then one crossing include at a time.
set(base
  "src/platform/engine/Scene.h" "#include \"platform/engine/Math.h\""
  "src/game/GameMg.cpp" "#include \"platform/engine/Engine.h\""
  "src/platform/sdl/Painter.cpp" "#include <SDL.h>"
  "src/platform/web/WebLoop.cpp" "#include <emscripten/html5.h>"
  "src/platform/android/JniStrings.cpp" "#include <jni.h>"
  "apps/desktop/main.cpp" "#include \"platform/sdl/Session.h\"\n#include \"scenes/Scenes.h\"")
set(planted
  "src/platform/input/Input.h" "  #  include <scenes/Ui.h>" "the engine layer includes the game"
  "src/platform/sdl/Png.cpp" "#include \"inspect/StateDump.h\"" "the engine layer includes the game"
  "src/game/RateShare.cpp" "#include <SDL.h>" "SDL outside src/platform/sdl"
  "src/platform/web/WebOsBridge.cpp" "#include \"SDL_ttf.h\"" "SDL outside src/platform/sdl"
  "apps/web/main.cpp" "#include <emscripten.h>" "emscripten outside src/platform/web"
  "src/platform/services/Log.h" "#include <jni.h>" "jni.h outside src/platform/android"
  "src/board/Masters.h" "#include \"platform/web/WebJs.h\"" "a backend included by portable code"
  "src/feedback/BoardMotion.cpp" "#include \"platform/sdl/Session.h\"" "a backend included by portable code"
  "src/scenes/MenuScene.cpp" "#include \"feedback/SoundFeedback.h\"" "the game includes the feedback"
  "src/inspect/StateDump.cpp" "#include <feedback/FrameChanges.h>" "the game includes the feedback"
  "src/platform/render/DrawList.cpp" "#include \"platform/sdl/Painter.h\"" "a backend included by portable code"
  "apps/desktop/main.cpp" "#include \"platform/web/WebLoop.h\"" "another backend in the SDL one or the desktop"
  "src/platform/web/WebLoop.cpp" "#include \"platform/android/Utf16.h\"" "another backend in the browser one or the web page"
  "src/platform/android/JniStrings.cpp" "#include \"platform/sdl/Png.h\"" "another backend in the Android one"
  "apps/sim/SimDriver.cpp" "#include \"platform/sdl/Session.h\"" "a backend in the headless driver"
  "src/platform/loop/FrameDriver.cpp" "#include \"platform/web/WebLoop.h\"" "a backend included by portable code"
  "src/platform/input/InputPath.cpp" "#include \"platform/engine/Engine.h\"" "platform/input includes the engine"
  "src/platform/input/Input.h" "#include \"platform/loop/FrameDriver.h\"" "platform/input includes the engine"
  "src/platform/base/Math.h" "#include \"platform/input/Input.h\"" "platform/base includes a layer above it"
  "src/platform/web/drawing/Layers.cpp" "#include <emscripten/html5.h>" "emscripten in the page's portable drawing")

function(write_base tree)
  file(REMOVE_RECURSE ${tree})
  list(LENGTH base n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR k "${i} + 1")
    list(GET base ${i} path)
    list(GET base ${k} text)
    file(WRITE ${tree}/${path} "${text}\n")
  endforeach()
endfunction()

set(tree ${WORK}/fixture)
write_base(${tree})
expect_check(${tree} PASS "the fixture")
list(LENGTH planted n)
math(EXPR last "${n} - 1")
foreach(i RANGE 0 ${last} 3)
  math(EXPR k "${i} + 1")
  math(EXPR m "${i} + 2")
  list(GET planted ${i} path)
  list(GET planted ${k} line)
  list(GET planted ${m} rule)
  write_base(${tree})
  file(APPEND ${tree}/${path} "${line}\n")
  expect_check(${tree} "${rule}: ${path}" "${path}")
endforeach()

# A folder the layers do not name fails the check, whatever its files include: the motion cues
# once lived in one, and no rule saw their includes.
foreach(folder src/feel src/platform/gl apps/android)
  write_base(${tree})
  file(WRITE ${tree}/${folder}/Code.cpp "#include <vector>\n")
  expect_check(${tree} "a folder no layer names: ${folder}" "${folder}")
endforeach()
file(REMOVE_RECURSE ${WORK})

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
message(STATUS "the include check catches every crossing include")
