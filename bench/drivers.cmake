if(TARGET platform_headless AND TARGET engine_demo_scene)
  add_executable(render_bench ${CMAKE_CURRENT_LIST_DIR}/render_bench.cpp)
  target_link_libraries(render_bench PRIVATE platform_headless engine_demo_scene benchmark::benchmark)
endif()
