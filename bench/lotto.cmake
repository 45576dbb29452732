add_executable(lotto_bench ${CMAKE_CURRENT_LIST_DIR}/lotto_bench.cpp)
target_link_libraries(lotto_bench PRIVATE lotto benchmark::benchmark)
