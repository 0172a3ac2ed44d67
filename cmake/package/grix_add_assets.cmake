# grix_add_assets(<target> [SETTINGS <file>] FILES <picture>... [OUTPUT_DIR <dir>] [OPTIONS <option>...])
#
# Makes <target> a static library of the C source grix writes for each
# picture, with the folder of their headers as its public include folder:
# a game links it and includes "NAME.h" for art/NAME.png. The outputs must
# be known when CMake configures, so every picture is written as C source
# with its header (-h --header); SETTINGS and OPTIONS choose the rest, the
# OPTIONS after the settings' lines, so that they win. One command per
# picture, which depends on the picture, the settings file and grix itself:
# a change converts again what it touches and nothing else.
#
# Relative paths of SETTINGS and FILES are taken from the calling folder's
# source folder, a relative OUTPUT_DIR from its build folder (by default
# <build folder>/<target>). Each command runs in the source folder, so the
# settings' patterns see the pictures' paths and messages name them as the
# CMakeLists does.
#
# Shared by the installed package (share/cmake/grix) and a build that holds
# grix itself (add_subdirectory, FetchContent): both give grix::grix.

# A path below the source folder is given to grix relative to it, as a
# makefile in that folder would give it; any other stays absolute.
function(_grix_assets_path given source_dir absolute_variable shown_variable)
  cmake_path(ABSOLUTE_PATH given BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE absolute)
  cmake_path(IS_PREFIX source_dir "${absolute}" NORMALIZE inside)
  set(shown "${absolute}")
  if(inside)
    cmake_path(RELATIVE_PATH absolute BASE_DIRECTORY ${source_dir} OUTPUT_VARIABLE shown)
  endif()
  set(${absolute_variable} "${absolute}" PARENT_SCOPE)
  set(${shown_variable} "${shown}" PARENT_SCOPE)
endfunction()

function(grix_add_assets target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SETTINGS;OUTPUT_DIR" "FILES;OPTIONS")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "grix_add_assets(${target}): unknown arguments: ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_FILES)
    message(FATAL_ERROR "grix_add_assets(${target}): no FILES to convert")
  endif()
  if(NOT TARGET grix::grix)
    message(FATAL_ERROR "grix_add_assets(${target}): there is no grix::grix: find_package(grix CONFIG) "
      "or add grix's source folder to the build first")
  endif()

  set(source_dir ${CMAKE_CURRENT_SOURCE_DIR})
  set(output_dir ${CMAKE_CURRENT_BINARY_DIR}/${target})
  if(DEFINED arg_OUTPUT_DIR)
    cmake_path(ABSOLUTE_PATH arg_OUTPUT_DIR BASE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      NORMALIZE OUTPUT_VARIABLE output_dir)
  endif()

  set(settings_arguments "")
  set(settings_depends "")
  if(DEFINED arg_SETTINGS)
    _grix_assets_path("${arg_SETTINGS}" ${source_dir} settings_file settings_shown)
    if(NOT EXISTS ${settings_file})
      message(FATAL_ERROR "grix_add_assets(${target}): the settings file ${settings_file} does not exist")
    endif()
    set(settings_arguments "--settings=${settings_shown}")
    set(settings_depends ${settings_file})
    # The settings decide what each picture's file holds, not which files
    # there are, so a change to them needs no new configure.
  endif()

  set(outputs "")
  set(names "")
  foreach(picture IN LISTS arg_FILES)
    _grix_assets_path("${picture}" ${source_dir} picture_file picture_shown)
    cmake_path(GET picture_file STEM LAST_ONLY name)
    # One folder holds every picture's output, so two pictures of one base
    # name would write the same files. Told apart by case alone they still
    # clash where the file system ignores case.
    string(TOLOWER "${name}" key)
    list(FIND names "${key}" earlier)
    if(NOT earlier EQUAL -1)
      list(GET arg_FILES ${earlier} earlier_picture)
      message(FATAL_ERROR "grix_add_assets(${target}): ${earlier_picture} and ${picture} have one base name, "
        "so both would be written as ${output_dir}/${name}.c and .h; rename one or give it a call of its own "
        "with another OUTPUT_DIR")
    endif()
    list(APPEND names "${key}")
    set(picture_outputs ${output_dir}/${name}.c ${output_dir}/${name}.h)
    add_custom_command(
      OUTPUT ${picture_outputs}
      COMMAND grix::grix -q -h --header ${settings_arguments} ${arg_OPTIONS} --output-dir=${output_dir}
        ${picture_shown}
      DEPENDS ${picture_file} ${settings_depends} grix::grix
      WORKING_DIRECTORY ${source_dir}
      COMMENT "grix ${picture_shown}"
      VERBATIM)
    list(APPEND outputs ${picture_outputs})
  endforeach()

  add_library(${target} STATIC ${outputs})
  target_include_directories(${target} PUBLIC ${output_dir})
endfunction()
