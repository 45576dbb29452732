if(CASINO_GAME)
  add_executable(slot_table_bench ${CMAKE_CURRENT_LIST_DIR}/slot_table_bench.cpp)
  target_link_libraries(slot_table_bench PRIVATE slot platform_headless benchmark::benchmark)
endif()
