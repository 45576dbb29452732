# The browser build (emscripten): the game and its drivers only. The asset generator runs on
# the host (CASINO_WEB_ASSETS names its output, which the page preloads); tests, benchmarks and
# tools stay on the desktop. The libraries come from scripts/web/deps.sh's prefix, passed as
# CMAKE_FIND_ROOT_PATH (emscripten's toolchain searches nothing else).
set(CASINO_TESTS OFF CACHE BOOL "" FORCE)
set(CASINO_BENCH OFF CACHE BOOL "" FORCE)
set(CASINO_WEB_ASSETS "" CACHE PATH "Generated asset folder of a host build, preloaded by the page")
set(CASINO_WEB_ASSET_CACHE "" CACHE PATH "Where the page's cut-down assets are kept between builds")
if(NOT IS_DIRECTORY "${CASINO_WEB_ASSETS}")
  message(FATAL_ERROR "CASINO_WEB_ASSETS must name a host build's generated assets folder")
endif()
# Where the page's file system holds them (platform/web/web_driver.h).
set(CASINO_ASSET_DIR /assets)

# The game throws on impossible configurations; without this a throw aborts the page.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# libc++ 13 flags every coroutine as experimental; the shim in platform/coroutine.h is the answer.
add_compile_options(-Wno-deprecated-experimental-coroutine)

list(GET CMAKE_FIND_ROOT_PATH 0 casino_web_prefix)
set(ENV{PKG_CONFIG_LIBDIR} "${casino_web_prefix}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
find_package(SDL2 REQUIRED CONFIG)
# Static builds of the SDL2 libraries export only X::X-static.
foreach(lib SDL2_image SDL2_ttf SDL2_mixer)
  find_package(${lib} REQUIRED CONFIG)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()

# toml++ header-only: the page has no shared libraries.
add_library(tomlplusplus::tomlplusplus INTERFACE IMPORTED)
set_target_properties(tomlplusplus::tomlplusplus PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${casino_web_prefix}/include
  INTERFACE_COMPILE_DEFINITIONS TOML_HEADER_ONLY=1)

# Makes `target` the page in <build>/page: emscripten writes casino.js and .wasm into
# <build>/app, then make_page.py names every file by its content and packs the assets.
function(casino_web_page target)
  set(app ${CMAKE_BINARY_DIR}/app)
  set(page ${CMAKE_BINARY_DIR}/page)
  set(web ${PROJECT_SOURCE_DIR}/platform/web)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${app})
  # The page's copy of the assets, cut down for a phone's connection.
  set(slim ${CMAKE_BINARY_DIR}/page-assets)
  set(fonts /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)  # a browser has none of its own
  add_custom_command(OUTPUT ${slim}.stamp
    COMMAND ${web}/slim_assets.py ${CASINO_WEB_ASSETS} ${slim} ${fonts}
            $<$<BOOL:${CASINO_WEB_ASSET_CACHE}>:--cache=${CASINO_WEB_ASSET_CACHE}>
    COMMAND ${CMAKE_COMMAND} -E touch ${slim}.stamp
    DEPENDS ${web}/slim_assets.py ${CASINO_WEB_ASSETS}/.overrides.stamp ${fonts}
    COMMENT "Making the page's assets small"
    VERBATIM)
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -lidbfs.js
    -sFETCH=1
    "SHELL:--pre-js ${web}/save_files.js"
    "SHELL:--pre-js ${web}/page_files.js"
    "SHELL:--js-library ${web}/pixel_ratio.js"
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library_funcs.json")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${web}/save_files.js ${web}/page_files.js ${web}/pixel_ratio.js ${web}/library_funcs.json)
  set(sources ${web}/make_page.py ${web}/index.html ${web}/page.js ${web}/sw.js
    ${web}/manifest.webmanifest)
  add_custom_command(OUTPUT ${page}.stamp
    COMMAND ${web}/make_page.py --app ${app} --web ${web} --assets ${slim} --out ${page}
    COMMAND ${CMAKE_COMMAND} -E touch ${page}.stamp
    DEPENDS ${target} ${slim}.stamp ${sources}
    COMMENT "Laying out the page"
    VERBATIM)
  add_custom_target(casino_page ALL DEPENDS ${page}.stamp)
endfunction()
