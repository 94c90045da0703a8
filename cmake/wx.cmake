# Two interface targets for the toolkit, so that each target names exactly the
# part of wx it may use: wx_base (strings) and wx_gui (core, base and html).
# FindwxWidgets of this CMake version makes no imported targets of its own.
function(netquill_wx_target name)
  find_package(wxWidgets REQUIRED COMPONENTS ${ARGN})
  add_library(${name} INTERFACE)
  target_include_directories(${name} SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(${name} INTERFACE ${wxWidgets_DEFINITIONS})
  target_compile_options(${name} INTERFACE ${wxWidgets_CXX_FLAGS})
  target_link_libraries(${name} INTERFACE ${wxWidgets_LIBRARIES})
  unset(wxWidgets_FOUND CACHE)
endfunction()

netquill_wx_target(wx_base base)
netquill_wx_target(wx_gui core base html)
