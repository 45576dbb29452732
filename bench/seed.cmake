add_executable(seed_bench ${CMAKE_CURRENT_LIST_DIR}/seed_bench.cpp)
target_link_libraries(seed_bench PRIVATE platform_core benchmark::benchmark_main)
