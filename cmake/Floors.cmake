# The floors of the house, held by the compiler: app -> game -> framework ->
# engine. Each layer's target sees only its own headers and those below it,
# through an include root of its own in the build folder:
#   floors/<layer>/<layer> -> <source>/<layer>
# so "engine/...", "framework/...", "game/..." keep their spelling and a
# header of a floor above is simply not there. The backend libraries' headers
# sit in the system folders every compile sees, so the targets above the
# engine also get a folder of headers of the same names that refuse to
# compile (#error), first on their include path.

set(RINGFORGE_FLOORS_DIR "${CMAKE_BINARY_DIR}/floors")
set(RINGFORGE_POISON_DIR "${CMAKE_BINARY_DIR}/floors/backend-refusals")

# Gives `target` the include root of `layer` (PUBLIC: whoever builds on the
# target sees it too) in place of the repository root.
function(ringforge_floor target layer)
  set(root "${RINGFORGE_FLOORS_DIR}/${layer}")
  if(NOT IS_SYMLINK "${root}/${layer}")
    file(MAKE_DIRECTORY "${root}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${layer}" "${root}/${layer}" SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC "${root}")
endfunction()

# One refusing header at <name> (a path under the poison folder).
function(_ringforge_refuse name owner)
  set(file "${RINGFORGE_POISON_DIR}/${name}")
  set(text "#error \"<${name}> is a backend header: only the engine's ${owner} backend includes it; code above the engine uses the engine's own headers\"\n")
  if(EXISTS "${file}")
    file(READ "${file}" old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE "${file}" "${text}")
endfunction()

# The folders the backend headers can be found in.
set(_roots ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES} /usr/include)
if(CMAKE_LIBRARY_ARCHITECTURE)
  list(APPEND _roots /usr/include/${CMAKE_LIBRARY_ARCHITECTURE})
endif()
list(APPEND _roots ${OPENSSL_INCLUDE_DIR} ${SQLite3_INCLUDE_DIRS} ${CURL_INCLUDE_DIRS})
get_target_property(_box2d_inc box2d::box2d INTERFACE_INCLUDE_DIRECTORIES)
if(_box2d_inc)
  list(APPEND _roots ${_box2d_inc})
endif()
if(EMSCRIPTEN)
  # The browser build's libraries sit in their own prefixes (build-web/deps).
  foreach(prefix ${RINGFORGE_WEB_PREFIXES})
    list(APPEND _roots "${prefix}/include")
  endforeach()
endif()
list(REMOVE_DUPLICATES _roots)

set(_refused 0)
foreach(root ${_roots})
  foreach(entry "box2d;physics (engine/physics/box2d)" "curl;web (engine/net/curl)"
                "openssl;crypto (engine/crypto/openssl)" "SDL2;SDL (engine/*/sdl)")
    list(GET entry 0 dir)
    list(GET entry 1 owner)
    file(GLOB headers RELATIVE "${root}/${dir}" "${root}/${dir}/*.h")
    foreach(h ${headers})
      _ringforge_refuse("${dir}/${h}" "${owner}")
      math(EXPR _refused "${_refused} + 1")
      # SDL's own spelling, <SDL.h>, <SDL_image.h>, ... (its folder on the path).
      if(dir STREQUAL "SDL2" AND h MATCHES "^SDL")
        _ringforge_refuse("${h}" "${owner}")
      endif()
    endforeach()
  endforeach()
  file(GLOB headers RELATIVE "${root}" "${root}/sqlite3*.h")
  foreach(h ${headers})
    _ringforge_refuse("${h}" "player prefs (engine/prefs/sqlite)")
    math(EXPR _refused "${_refused} + 1")
  endforeach()
endforeach()
set(_needed box2d/box2d.h sqlite3.h SDL2/SDL.h SDL.h)
if(NOT EMSCRIPTEN)
  list(APPEND _needed curl/curl.h openssl/evp.h)  # the browser build has neither
endif()
foreach(needed ${_needed})
  if(NOT EXISTS "${RINGFORGE_POISON_DIR}/${needed}")
    message(FATAL_ERROR "floors: no backend header <${needed}> found to refuse; the include roots were ${_roots}")
  endif()
endforeach()

# Code above the engine cannot include a backend header.
function(ringforge_refuse_backends target)
  target_include_directories(${target} BEFORE PRIVATE "${RINGFORGE_POISON_DIR}")
endfunction()

# For the checks of the floors (cmake/CheckFloor.cmake, run by ctest): the
# include and define flags a target's own sources are compiled with.
function(ringforge_floor_flags target)
  set(inc "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
  set(def "$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>")
  file(GENERATE OUTPUT "${RINGFORGE_FLOORS_DIR}/${target}.flags"
       CONTENT "$<$<BOOL:${inc}>:-I$<JOIN:${inc},\n-I>>\n$<$<BOOL:${def}>:-D$<JOIN:${def},\n-D>>\n")
endfunction()

# The checks of the floors, run by ctest: what each floor must refuse, and
# what it must still compile (so a check cannot pass by compiling nothing).
function(ringforge_floor_checks)
  set(probes "${CMAKE_SOURCE_DIR}/cmake/probes")
  set(refused "is a backend header")
  set(missing "game/furnace/AtomCtrl.h|framework/util/Utils.h")
  foreach(check
      "game;game_includes_box2d;fail;${refused}"
      "game;game_includes_sdl;fail;${refused}"
      "framework;framework_includes_sqlite;fail;${refused}"
      "framework;framework_includes_openssl;fail;${refused}"
      "engine;engine_includes_game;fail;${missing}"
      "engine;engine_includes_framework;fail;${missing}"
      "framework;framework_includes_game;fail;${missing}"
      "engine;engine_sees_its_floor;pass;"
      "framework;framework_sees_its_floors;pass;"
      "game;game_sees_its_floors;pass;")
    list(GET check 0 target)
    list(GET check 1 probe)
    list(GET check 2 expect)
    list(GET check 3 match)
    set(args -DCOMPILER=${CMAKE_CXX_COMPILER} -DFLAGS=${RINGFORGE_FLOORS_DIR}/${target}.flags
             -DPROBE=${probes}/${probe}.cpp -DEXPECT=${expect}
             -DSAME_HEADER=${CMAKE_SOURCE_DIR}/engine/core/Time.h)
    if(match)
      list(APPEND args "-DMATCH=${match}")
    endif()
    add_test(NAME floors.${probe} COMMAND ${CMAKE_COMMAND} ${args} -P ${CMAKE_SOURCE_DIR}/cmake/CheckFloor.cmake)
  endforeach()
endfunction()
