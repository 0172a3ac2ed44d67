# Compiles, with one library's include folders, a probe per part that
# includes one of that part's headers: the parts in SEES must compile, every
# other one must fail with its header not found.
# Run as: cmake -DLIBRARY=grix_common -DCOMPILER=c++ -DSTANDARD=20 "-DINCLUDES=dir|dir" \
#   -DSOURCE_DIR=src "-DPARTS=platform;common;..." "-DSEES=common;platform" \
#   "-DIMPLICIT=/usr/include;..." -DWORK=folder -P check_layer.cmake
# IMPLICIT: the compiler's own include folders, which the build leaves out of
# its commands too (an -I/usr/include would upset the C++ library's headers).
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" includes "${INCLUDES}")
list(REMOVE_ITEM includes ${IMPLICIT})
set(flags "")
foreach(folder IN LISTS includes)
  list(APPEND flags "-I${folder}")
endforeach()
# The compiler's messages untranslated, for the pattern below.
set(ENV{LC_ALL} C)
set(ENV{LANGUAGE} "")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

set(faults "")
foreach(part IN LISTS PARTS)
  file(GLOB headers RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${part}/*.h")
  list(GET headers 0 header)
  set(probe "${WORK}/sees_${part}.cpp")
  file(WRITE "${probe}" "#include \"${header}\"\n")
  execute_process(COMMAND "${COMPILER}" -std=c++${STANDARD} -fsyntax-only ${flags} "${probe}"
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(REPLACE "." "\\." header_pattern "${header}")
  if(part IN_LIST SEES)
    if(NOT result EQUAL 0)
      string(APPEND faults "  cannot include ${header}, which it may:\n${out}\n")
    endif()
  elseif(result EQUAL 0)
    string(APPEND faults "  can include ${header}, of a part it must not see\n")
  elseif(NOT out MATCHES "${header_pattern}'?:? (No such file or directory|file not found)")
    string(APPEND faults "  fails on ${header} for another reason than not finding it:\n${out}\n")
  endif()
endforeach()
if(NOT faults STREQUAL "")
  list(JOIN includes "\n    " shown)
  message(FATAL_ERROR "${LIBRARY}, with its include folders\n    ${shown}\n${faults}")
endif()
