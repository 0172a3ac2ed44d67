# Each part of src/ is one library, and each library sees only the headers of
# what it links: a part's headers are reached as "part/name.h" through an
# include root of the part's own in the build folder, which holds nothing but
# a link to src/<part>. The root is PUBLIC, so linking grix_common gives
# "common/..." (and, through what grix_common links, "platform/..."), and a
# layer that includes one above it, or a sibling it does not link, fails to
# compile.
#
# Where the host cannot make symbolic links (some Windows setups), every part
# falls back to src/ as the one include root: the build works the same, but
# the layers are not enforced there.
set(GRIX_INCLUDE_ROOTS ${PROJECT_BINARY_DIR}/include_roots)
file(MAKE_DIRECTORY ${GRIX_INCLUDE_ROOTS})
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src ${GRIX_INCLUDE_ROOTS}/.probe RESULT grix_link_result SYMBOLIC)
file(REMOVE ${GRIX_INCLUDE_ROOTS}/.probe)
if(grix_link_result EQUAL 0)
  set(GRIX_LAYERED_INCLUDES ON)
else()
  set(GRIX_LAYERED_INCLUDES OFF)
  message(STATUS "No symbolic links here (${grix_link_result}): every part sees all of src/, "
                 "so the layers are not checked by this build")
endif()
unset(grix_link_result)

# Registers the library of the part in the current folder (src/<part>): its
# include root, and its place in the fuzz build's instrumented copy of them
# all.
function(grix_register_library target)
  cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME part)
  if(GRIX_LAYERED_INCLUDES)
    set(root ${GRIX_INCLUDE_ROOTS}/${part})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${part} SYMBOLIC)
  else()
    set(root ${PROJECT_SOURCE_DIR}/src)
  endif()
  target_include_directories(${target} PUBLIC ${root})
  set_property(GLOBAL APPEND PROPERTY GRIX_LIBRARIES ${target})
endfunction()
