# Each bench/compare/compare_<what>.cpp is a program of its own that measures one figure of the
# game against its raw library reference in the same process and prints the ratio.
# bench/compare.sh builds and runs them all.
if(NOT RAVOZI_BENCH)
  return()
endif()
file(GLOB RAVOZI_COMPARE_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/bench/compare/compare_*.cpp")
foreach(compare_source ${RAVOZI_COMPARE_SOURCES})
  get_filename_component(compare_name ${compare_source} NAME_WE)
  add_executable(${compare_name} ${compare_source} "${CMAKE_SOURCE_DIR}/tests/support/GameAssemblyAtStart.cpp")
  target_include_directories(${compare_name} PRIVATE "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${compare_name} PRIVATE ${RAVOZI_ALL_LIBS})
  target_compile_options(${compare_name} PRIVATE ${RAVOZI_WARNINGS})
  add_dependencies(${compare_name} ravozi_content)
endforeach()
# The start-up comparison times the game program itself.
if(TARGET compare_start)
  add_dependencies(compare_start ravozi)
endif()
