# The browser build, configured by scripts/web/build.sh with Emscripten's
# toolchain: the libraries come from the prefixes in build-web/deps (built
# from Debian's source packages by scripts/web/deps.sh), the page's data from
# RINGFORGE_WEB_DATA (the assets, the generated art and sound, the fonts and
# the driver scripts, staged by scripts/web/build.sh).
if(NOT RINGFORGE_WEB_DEPS OR NOT EXISTS "${RINGFORGE_WEB_DEPS}/prefixes.cmake")
  message(FATAL_ERROR "the browser build is made by ./web (RINGFORGE_WEB_DEPS names build-web/deps)")
endif()
if(NOT RINGFORGE_WEB_DATA OR NOT IS_DIRECTORY "${RINGFORGE_WEB_DATA}")
  message(FATAL_ERROR "the browser build is made by ./web (RINGFORGE_WEB_DATA names the staged data)")
endif()
include("${RINGFORGE_WEB_DEPS}/prefixes.cmake")

find_package(PkgConfig REQUIRED)
# Emscripten's own folder has an SDL2 package that downloads its port: ours
# comes first.
foreach(prefix ${RINGFORGE_WEB_PREFIXES})
  if(EXISTS "${prefix}/lib/cmake/SDL2/SDL2Config.cmake")
    set(SDL2_DIR "${prefix}/lib/cmake/SDL2" CACHE PATH "SDL2 built for the browser" FORCE)
  endif()
endforeach()
find_package(SDL2 REQUIRED)
pkg_check_modules(SDL2X REQUIRED IMPORTED_TARGET SDL2_image SDL2_ttf SDL2_mixer)
find_package(box2d REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(Threads REQUIRED)
find_path(RINGFORGE_GLM_INCLUDE glm/glm.hpp REQUIRED)
include_directories(SYSTEM "${RINGFORGE_GLM_INCLUDE}")
# Stand-ins for what the browser's standard library lacks (scripts/web/compat).
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/scripts/web/compat")
add_compile_options(-fexceptions $<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-fexceptions)

# Where the page's file system holds the packaged folders.
set(RINGFORGE_ASSETS_DIR "/assets")
set(RINGFORGE_GENERATED_ASSETS_DIR "/generated")

# The game as a page: ringforge.js, ringforge.wasm and ringforge.data.
function(ringforge_web_page target)
  set(web "${CMAKE_SOURCE_DIR}/scripts/web/page")
  target_link_options(${target} PRIVATE
    # Emscripten's own ports would be downloaded; these libraries are ours.
    -sUSE_SDL=0 -sUSE_SDL_TTF=0 -sUSE_SDL_MIXER=0 -sUSE_SDL_IMAGE=0 -sUSE_FREETYPE=0 -sUSE_ZLIB=0
    -sUSE_LIBPNG=0
    # The main loop waits for the browser's frames where it stands.
    # (Every call may lead to a wait: SQLite's file sync through its file
    # layer's pointers waits for IndexedDB too.)
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=2097152
    -sFETCH=1 -sEXIT_RUNTIME=1 -lidbfs.js
    # SDL's sound resumes on the first touch through these (a file: "$" would
    # not survive the makefile).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-funcs.json"
    "-sEXPORTED_RUNTIME_METHODS=['addRunDependency','removeRunDependency','FS','ENV','callMain']"
    "SHELL:--pre-js ${web}/pre.js"
    "SHELL:--preload-file ${RINGFORGE_WEB_DATA}@/")
  set_target_properties(${target} PROPERTIES SUFFIX ".js"
    LINK_DEPENDS "${web}/pre.js;${RINGFORGE_WEB_DATA}/.staged")
endfunction()
