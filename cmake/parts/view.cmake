# grix-view (built in src/view/) for the end-to-end tests.
if(TARGET grix_e2e_tests)
  target_compile_definitions(grix_e2e_tests PRIVATE GRIX_VIEW_BINARY="$<TARGET_FILE:grix-view>")
  add_dependencies(grix_e2e_tests grix-view)
endif()

# The terminal test opens pseudo-terminals; glibc keeps forkpty in libutil.
if(TARGET grix_e2e_tests AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
  target_link_libraries(grix_e2e_tests PRIVATE util)
endif()
