# The web build: the same game compiled to WebAssembly with Debian's emscripten, as a folder with
# our page, the script, the wasm and the packed data. `scripts/web` configures it; by hand:
#
#   prefix=$(scripts/web-toolchain | tail -n1)
#   emcmake cmake -S . -B build-web -G Ninja -DRR_WEB_PREFIX="$prefix"
#   cmake --build build-web        # -> build-web/site/
#
# This file is included from the top-level CMakeLists.txt before any package is found. The SDL
# backend and the game binary are defined here, at the end of the top-level file (deferred),
# because the web links SDL statically from RR_WEB_PREFIX and has no fontconfig: the font is a
# cut of the Japanese font packed into the data file.

set(RR_WEB_PREFIX "" CACHE PATH "Static emscripten SDL2 libraries (the folder scripts/web-toolchain prints)")
if(NOT RR_WEB_PREFIX OR NOT EXISTS "${RR_WEB_PREFIX}/lib/cmake/SDL2/SDL2Config.cmake")
  message(FATAL_ERROR "RR_WEB_PREFIX must name the folder printed by scripts/web-toolchain "
                      "(got \"${RR_WEB_PREFIX}\")")
endif()

# The packages are found once and their folders cached; a build folder configured again with
# another prefix (the toolchain script's cache name changes with its recipe) must find them anew,
# FreeType too (SDL2_ttf's package finds it through CMake's FindFreetype, which caches its paths):
# a stale one links an older build of the library.
foreach(entry SDL2_DIR SDL2_ttf_DIR SDL2_mixer_DIR SDL2_image_DIR FREETYPE_INCLUDE_DIR_freetype2
              FREETYPE_INCLUDE_DIR_ft2build FREETYPE_LIBRARY_RELEASE FREETYPE_LIBRARY_DEBUG)
  if(DEFINED CACHE{${entry}})
    string(FIND "${${entry}}" "${RR_WEB_PREFIX}/" at)
    if(NOT at EQUAL 0)
      unset(${entry} CACHE)
    endif()
  endif()
endforeach()

# What only the native build has: the tests and benchmarks need GoogleTest and Google Benchmark
# built for the host, and the native backend needs fontconfig.
set(RR_BUILD_SDL OFF CACHE BOOL "" FORCE)
set(RR_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(RR_BUILD_BENCH OFF CACHE BOOL "" FORCE)

# Game code raises errors as exceptions and catches some (a save that does not parse, say);
# emscripten turns catching off unless asked. Native wasm exception handling (every browser
# since 2022) instead of emscripten's JavaScript emulation, which sends every call that may throw
# through a JavaScript trampoline: the wasm is 300 KB smaller and the frames no slower.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# Built for size (scripts/web configures MinSizeRel: -Os; -O2 made the wasm a quarter larger and
# started no sooner) and optimised as a whole at the link, with the SDL libraries, which the
# toolchain script builds as bitcode too: the link drops every function nothing calls.
add_compile_options(-flto)
add_link_options(-flto)
# Emscripten's libc++ 13 has coroutines only as std::experimental (taken through the coroutine
# shim on purpose); its clang warns about that at every routine.
add_compile_options(-Wno-deprecated-experimental-coroutine)

list(PREPEND CMAKE_FIND_ROOT_PATH "${RR_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${RR_WEB_PREFIX}")

# nlohmann_json is header-only, so the host's copy serves; but its package points at
# /usr/include, which would put the host's C library ahead of emscripten's. The target is made
# here over a folder that holds only the json headers; find_package then keeps it.
set(RR_WEB_JSON_HEADERS "/usr/include/nlohmann" CACHE PATH "The host's nlohmann_json headers")
if(NOT EXISTS "${RR_WEB_JSON_HEADERS}/json.hpp")
  message(FATAL_ERROR "RR_WEB_JSON_HEADERS: no json.hpp in ${RR_WEB_JSON_HEADERS} "
                      "(install nlohmann-json3-dev)")
endif()
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/web-include")
file(CREATE_LINK "${RR_WEB_JSON_HEADERS}" "${CMAKE_BINARY_DIR}/web-include/nlohmann" SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
                      INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_BINARY_DIR}/web-include")
foreach(dir /usr/share/cmake/nlohmann_json /usr/lib/cmake/nlohmann_json)
  if(EXISTS "${dir}/nlohmann_jsonConfig.cmake")
    set(nlohmann_json_DIR "${dir}" CACHE PATH "")
  endif()
endforeach()

find_program(RR_WEB_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
find_program(RR_WEB_PYFTSUBSET pyftsubset REQUIRED)
find_program(RR_WEB_NODE NAMES node nodejs REQUIRED)
find_program(RR_WEB_ZOPFLI zopfli REQUIRED)
find_program(RR_WEB_WASM_OPT wasm-opt REQUIRED)
set(RR_WEB_CLOSURE "${RR_WEB_PREFIX}/closure/node_modules/.bin/google-closure-compiler")
if(NOT EXISTS "${RR_WEB_CLOSURE}")
  message(FATAL_ERROR "No closure compiler at ${RR_WEB_CLOSURE} (scripts/web-toolchain installs it)")
endif()

function(rr_web_targets)
  set(site "${CMAKE_BINARY_DIR}/site")
  set(font "${CMAKE_BINARY_DIR}/web-data/font/jp.ttf")

  find_package(SDL2 REQUIRED CONFIG)
  find_package(SDL2_ttf REQUIRED CONFIG)
  find_package(SDL2_mixer REQUIRED CONFIG)
  # SDL2_image decodes PNG and JPEG with its built-in stb backend, but its package still asks
  # for libpng and libjpeg unless targets of those names exist; nothing links them.
  foreach(t PNG::PNG JPEG::JPEG)
    if(NOT TARGET ${t})
      add_library(${t} INTERFACE IMPORTED)
    endif()
  endforeach()
  find_package(SDL2_image REQUIRED CONFIG)

  rr_folder_sources(sdl_sources platform/sdl)
  add_library(rr_sdl STATIC ${sdl_sources})
  # Emscripten's own SDL 1 headers sit on the default include path; ours must come first.
  target_include_directories(rr_sdl BEFORE PUBLIC "${RR_WEB_PREFIX}/include/SDL2"
                             "${RR_WEB_PREFIX}/include")
  target_link_libraries(rr_sdl PUBLIC rr_platform SDL2::SDL2-static SDL2_ttf::SDL2_ttf-static
                        SDL2_mixer::SDL2_mixer-static SDL2_image::SDL2_image-static)

  # The font cut: every character the shipped texts and the code's literals use, or the build
  # stops naming the text whose character the font lacks.
  file(GLOB_RECURSE text_inputs CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/*"
       "${PROJECT_SOURCE_DIR}/src/*.cpp" "${PROJECT_SOURCE_DIR}/src/*.hpp")
  add_custom_command(
    OUTPUT "${font}"
    COMMAND "${RR_WEB_PYTHON}" "${PROJECT_SOURCE_DIR}/web/font_cut.py"
            --source-root "${PROJECT_SOURCE_DIR}" --output "${font}"
            --pyftsubset "${RR_WEB_PYFTSUBSET}"
    DEPENDS "${PROJECT_SOURCE_DIR}/web/font_cut.py" ${text_inputs}
    COMMENT "Cutting the Japanese font to the game's characters"
    VERBATIM)
  add_custom_target(rr_web_font DEPENDS "${font}")

  set(page_files glue.js manifest.webmanifest manifest.en.webmanifest)
  set(page_outputs "${site}/index.html")
  foreach(f IN LISTS page_files)
    add_custom_command(OUTPUT "${site}/${f}"
                       COMMAND "${CMAKE_COMMAND}" -E copy "${PROJECT_SOURCE_DIR}/web/${f}" "${site}/${f}"
                       DEPENDS "${PROJECT_SOURCE_DIR}/web/${f}" VERBATIM)
    list(APPEND page_outputs "${site}/${f}")
  endforeach()
  add_custom_target(rr_web_page ALL DEPENDS ${page_outputs})

  # The game's files and the font in one gzip-compressed pack, which the page inflates into the
  # program's file system (web/glue.js starts the game with --assets /assets).
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/*")
  add_custom_command(
    OUTPUT "${site}/rebirth-road.data"
    COMMAND "${RR_WEB_PYTHON}" "${PROJECT_SOURCE_DIR}/web/pack_assets.py"
            --output "${site}/rebirth-road.data" --zopfli "${RR_WEB_ZOPFLI}" --identity
            "${PROJECT_SOURCE_DIR}/assets@/assets" "${font}@/font/jp.ttf"
    DEPENDS "${PROJECT_SOURCE_DIR}/web/pack_assets.py" "${font}" ${asset_files}
    COMMENT "Packing the game's files for the web"
    VERBATIM)
  add_custom_target(rr_web_data ALL DEPENDS "${site}/rebirth-road.data")

  # The icons of the installed page, drawn from the desktop's icon art by the desktop's own tool,
  # built here for Node.js (it writes its PNGs straight to the build folder).
  add_executable(rr_make_icon "${PROJECT_SOURCE_DIR}/tools/MakeIcon.cpp")
  target_link_libraries(rr_make_icon PRIVATE rr_sdl)
  set_target_properties(rr_make_icon PROPERTIES SUFFIX ".js")
  # One file: this emscripten's loader would fetch() a separate wasm, which Node.js's fetch
  # cannot do for a path.
  target_link_options(rr_make_icon PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1
                      -sALLOW_MEMORY_GROWTH=1 -sSINGLE_FILE=1)
  set(icon_art "${PROJECT_SOURCE_DIR}/packaging/rebirth-road.px")
  set(icon_sizes 192 512)
  set(icon_files)
  foreach(size IN LISTS icon_sizes)
    list(APPEND icon_files "${site}/icons/${size}.png")
  endforeach()
  add_custom_command(OUTPUT ${icon_files}
                     COMMAND "${CMAKE_COMMAND}" -E make_directory "${site}/icons"
                     COMMAND "${RR_WEB_NODE}" "$<TARGET_FILE:rr_make_icon>" "${icon_art}"
                             "${site}/icons" ${icon_sizes}
                     DEPENDS rr_make_icon "${icon_art}"
                     COMMENT "Drawing the page's icons at ${icon_sizes} pixels" VERBATIM)
  # The maskable icon (the art with room around it for a launcher's mask), at 512 pixels.
  set(maskable_art "${PROJECT_SOURCE_DIR}/web/maskable-icon.px")
  set(maskable_file "${site}/icons/maskable/512.png")
  add_custom_command(OUTPUT "${maskable_file}"
                     COMMAND "${CMAKE_COMMAND}" -E make_directory "${site}/icons/maskable"
                     COMMAND "${RR_WEB_NODE}" "$<TARGET_FILE:rr_make_icon>" "${maskable_art}"
                             "${site}/icons/maskable" 512
                     DEPENDS rr_make_icon "${maskable_art}"
                     COMMENT "Drawing the page's maskable icon" VERBATIM)
  list(APPEND icon_files "${maskable_file}")
  add_custom_target(rr_web_icons ALL DEPENDS ${icon_files})

  # The page, with its tab icon (32 pixels, outside the site) inlined, and its first words in
  # every language.
  file(GLOB_RECURSE lang_files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/Lang/*")
  set(favicon "${CMAKE_BINARY_DIR}/web-data/favicon/32.png")
  add_custom_command(OUTPUT "${favicon}"
                     COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/web-data/favicon"
                     COMMAND "${RR_WEB_NODE}" "$<TARGET_FILE:rr_make_icon>" "${icon_art}"
                             "${CMAKE_BINARY_DIR}/web-data/favicon" 32
                     DEPENDS rr_make_icon "${icon_art}"
                     COMMENT "Drawing the page's tab icon" VERBATIM)
  add_custom_command(OUTPUT "${site}/index.html"
                     COMMAND "${RR_WEB_PYTHON}" "${PROJECT_SOURCE_DIR}/web/inline_icon.py"
                             --page "${PROJECT_SOURCE_DIR}/web/index.html" --icon "${favicon}"
                             --lang "${PROJECT_SOURCE_DIR}/assets/Lang"
                             --output "${site}/index.html"
                     DEPENDS "${PROJECT_SOURCE_DIR}/web/inline_icon.py"
                             "${PROJECT_SOURCE_DIR}/web/index.html" "${favicon}"
                             ${lang_files} VERBATIM)

  # The program shell, with the page's bridge that only the web has.
  rr_folder_sources(app_sources app app/web)
  add_library(rr_app STATIC ${app_sources})
  target_link_libraries(rr_app PUBLIC rr_game rr_sdl rr_build_id)
  target_compile_definitions(rr_app PRIVATE RR_SOURCE_ASSETS="${rr_source_assets}")

  add_executable(rebirth-road "${PROJECT_SOURCE_DIR}/src/main.cpp")
  target_link_libraries(rebirth-road PRIVATE rr_app)
  add_dependencies(rebirth-road rr_web_page rr_web_data)
  set_target_properties(rebirth-road PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${site}")
  # Read from a file: a '$' does not survive the generators' quoting.
  set(library_funcs "${CMAKE_BINARY_DIR}/web-data/library-funcs.json")
  file(WRITE "${library_funcs}" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  target_link_options(rebirth-road PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    # Only a browser's page runs it: no code for Node.js or workers.
    -sENVIRONMENT=web
    # The page writes the pack's files and the save folder's through FS (it keeps the save in
    # IndexedDB itself, web/glue.js).
    -sFORCE_FILESYSTEM=1
    # Without these the page fails when the audio device opens.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${library_funcs}"
    "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"addRunDependency\",\"removeRunDependency\"]"
    # Neither SDL's GLES2 renderer nor the game uses a WebGL extension: without these the runtime
    # does not enable every extension the browser has as the context is made (tens of
    # milliseconds before the first frame).
    -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0 -sGL_SUPPORT_SIMPLE_ENABLE_EXTENSIONS=0
    # The script minified by the closure compiler (scripts/web-toolchain installs it beside the
    # libraries): half its size. What the page uses of it keeps its name through the externs.
    --closure 1 "--closure-args=--externs=${PROJECT_SOURCE_DIR}/web/closure-externs.js")
  set_property(TARGET rebirth-road APPEND PROPERTY LINK_DEPENDS
               "${PROJECT_SOURCE_DIR}/web/closure-externs.js")
  set_property(TARGET rebirth-road PROPERTY RULE_LAUNCH_LINK
               "${CMAKE_COMMAND} -E env EM_CLOSURE_COMPILER=${RR_WEB_CLOSURE}")
  # For profiling in the browser (tests/web/perf.mjs): the wasm keeps its functions' names, so
  # a profile says where the time goes. Larger; never for players.
  option(RR_WEB_PROFILING "Keep function names in the web build's wasm" OFF)
  set(keep_names "")
  if(RR_WEB_PROFILING)
    target_link_options(rebirth-road PRIVATE --profiling-funcs)
    set(keep_names -g)
  endif()
  # emcc's own pass over the linked wasm is binaryen's -Os, once; -Oz repeated until nothing
  # more shrinks takes a further 20 KB off, and the frames are no slower.
  add_custom_command(TARGET rebirth-road POST_BUILD
    COMMAND "${RR_WEB_WASM_OPT}" -Oz --converge --enable-exception-handling ${keep_names}
            "${site}/rebirth-road.wasm" -o "${site}/rebirth-road.wasm"
    VERBATIM)

  # Last, the service worker, stamped with the hash of every other file of the site.
  add_custom_command(
    OUTPUT "${site}/sw.js"
    COMMAND "${RR_WEB_PYTHON}" "${PROJECT_SOURCE_DIR}/web/stamp_site.py"
            --template "${PROJECT_SOURCE_DIR}/web/sw.js" --site "${site}"
    DEPENDS "${PROJECT_SOURCE_DIR}/web/stamp_site.py" "${PROJECT_SOURCE_DIR}/web/sw.js"
            rebirth-road ${page_outputs} ${icon_files} "${site}/rebirth-road.data"
    COMMENT "Stamping the service worker with the build's files"
    VERBATIM)
  add_custom_target(rr_web_worker ALL DEPENDS "${site}/sw.js")
endfunction()

cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL rr_web_targets)
