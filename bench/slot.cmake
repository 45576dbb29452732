add_executable(slot_bench ${CMAKE_CURRENT_LIST_DIR}/slot_bench.cpp)
target_link_libraries(slot_bench PRIVATE model odds benchmark::benchmark)
