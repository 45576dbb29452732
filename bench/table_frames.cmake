# The floor of a software frame, and the game's drawn frames as multiples of it.
if(TARGET platform_headless)
  add_library(frame_floor STATIC ${CMAKE_CURRENT_LIST_DIR}/frame_floor.cpp)
  target_link_libraries(frame_floor PUBLIC SDL2::SDL2)
  add_executable(frame_floor_main ${CMAKE_CURRENT_LIST_DIR}/frame_floor_main.cpp)
  set_target_properties(frame_floor_main PROPERTIES OUTPUT_NAME frame_floor)
  target_link_libraries(frame_floor_main PRIVATE frame_floor)
endif()
if(TARGET casino_app)
  add_executable(table_frames_bench ${CMAKE_CURRENT_LIST_DIR}/table_frames_bench.cpp)
  target_link_libraries(table_frames_bench PRIVATE casino_app platform_headless frame_floor
    benchmark::benchmark)
endif()
