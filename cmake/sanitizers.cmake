# AddressSanitizer and UndefinedBehaviorSanitizer for the whole build: every
# target, tests included. Any report aborts the process, so a test that
# trips one fails. The flags and the run-time settings
# (cmake/sanitizer_options.cpp) are set here and nowhere else.
option(GRIX_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(GRIX_SANITIZE)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    message(FATAL_ERROR "GRIX_SANITIZE needs GCC or Clang")
  endif()
  set(GRIX_SANITIZER_FLAGS
    -fsanitize=address,undefined
    -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  add_compile_options(${GRIX_SANITIZER_FLAGS})
  add_link_options(${GRIX_SANITIZER_FLAGS})
  # Tests that limit the address space skip themselves under the sanitizers.
  add_compile_definitions(GRIX_SANITIZED=1)
endif()

# Gives every program of the project the sanitizers' run-time settings; run
# once every target is defined.
function(grix_sanitize_programs)
  if(NOT GRIX_SANITIZE)
    return()
  endif()
  set(folders ${PROJECT_SOURCE_DIR})
  while(folders)
    list(POP_FRONT folders folder)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE")
        target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/sanitizer_options.cpp)
      endif()
    endforeach()
    get_property(below DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${below})
  endwhile()
endfunction()
