# Batched compiles: a target's C++ sources, in path order, are compiled a few
# at a time through generated files that include them. The framework and test
# headers are parsed, and their inline code compiled, once per batch instead
# of once per source: a clean build costs about a quarter of the CPU.
# The batches include each source by its path under the checkout (found
# through the library's include path), so every batch reads the same in any
# clone folder, as the compile commands do.
# -DSTATION_UNITY=OFF compiles each source on its own.
option(STATION_UNITY "Compile the library's and the tests' sources in batches" ON)
set(STATION_UNITY_BATCH 16 CACHE STRING "Sources per batch")

get_filename_component(STATION_UNITY_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# Sources that stay out of every batch (cmake/unity-alone.txt): each defines
# a name at file level that another source of its target defines too, or
# defines a macro another source's names would take.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/unity-alone.txt STATION_UNITY_ALONE REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/unity-alone.txt)

function(station_unity target)
  if(NOT STATION_UNITY)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(kept)
  set(batched)
  foreach(src ${sources})
    get_filename_component(path ${src} ABSOLUTE BASE_DIR ${source_dir})
    file(RELATIVE_PATH rel ${STATION_UNITY_ROOT} ${path})
    # Only the checkout's own C++ sources without options of their own.
    get_source_file_property(defs ${src} COMPILE_DEFINITIONS)
    get_source_file_property(opts ${src} COMPILE_OPTIONS)
    string(FIND ${path} ${CMAKE_BINARY_DIR}/ in_build)
    if(NOT src MATCHES "\\.cpp$" OR rel MATCHES "^\\.\\." OR in_build EQUAL 0 OR defs OR opts
       OR rel IN_LIST STATION_UNITY_ALONE)
      list(APPEND kept ${src})
    else()
      list(APPEND batched ${rel})
    endif()
  endforeach()
  list(SORT batched)
  list(LENGTH batched count)
  if(count LESS 2)
    return()
  endif()
  set(dir ${CMAKE_BINARY_DIR}/unity/${target})
  file(MAKE_DIRECTORY ${dir})
  set(index 0)
  set(unity_files)
  # Cut the sorted list into batches of STATION_UNITY_BATCH.
  set(content "")
  set(in_batch 0)
  set(position 0)
  foreach(rel ${batched})
    string(APPEND content "#include \"${rel}\"\n")
    math(EXPR in_batch "${in_batch} + 1")
    math(EXPR position "${position} + 1")
    if(in_batch EQUAL STATION_UNITY_BATCH OR position EQUAL count)
      set(file ${dir}/batch_${index}.cpp)
      # Written only when changed, so a new configure rebuilds nothing.
      set(old "")
      if(EXISTS ${file})
        file(READ ${file} old)
      endif()
      if(NOT old STREQUAL content)
        file(WRITE ${file} "${content}")
      endif()
      list(APPEND unity_files ${file})
      math(EXPR index "${index} + 1")
      set(content "")
      set(in_batch 0)
    endif()
  endforeach()
  # A batch left over from a longer list would otherwise stay on disk unused.
  file(GLOB stale ${dir}/batch_*.cpp)
  list(REMOVE_ITEM stale ${unity_files})
  if(stale)
    file(REMOVE ${stale})
  endif()
  # GCC takes a type of an included source as a header's and warns when it
  # uses an anonymous namespace (a test fixture's, say); in a source of its
  # own that is as meant.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set_source_files_properties(${unity_files} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
  endif()
  set_property(TARGET ${target} PROPERTY SOURCES ${kept} ${unity_files})
  # The batches find their sources by their path under the checkout.
  target_include_directories(${target} PRIVATE ${STATION_UNITY_ROOT})
endfunction()
