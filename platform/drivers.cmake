# The drivers: one drawing path (render/) shared by the SDL2 window (sdl/) and the headless
# driver (headless/). Only these folders (and app/) include SDL.
if(TARGET platform_engine)
  add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/render ${CMAKE_CURRENT_BINARY_DIR}/render)
  add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/sdl ${CMAKE_CURRENT_BINARY_DIR}/sdl)
  add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/headless ${CMAKE_CURRENT_BINARY_DIR}/headless)
endif()
if(EMSCRIPTEN)
  add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/web ${CMAKE_CURRENT_BINARY_DIR}/web)
endif()
