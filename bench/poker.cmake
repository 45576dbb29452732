add_executable(poker_bench ${CMAKE_CURRENT_LIST_DIR}/poker_bench.cpp)
target_link_libraries(poker_bench PRIVATE poker benchmark::benchmark)
