# Precompiled headers: the Qt and standard headers that most sources include
# are compiled once for the whole build, four times over (cmake/pch/): for
# the models (Qt Core and Sql), the windows (and Qt Widgets), and the tests
# of each, which take the whole of Qt Core as Qt Test does. Every target
# reuses the one its links call for, so that a model never sees a widget's
# header; the flags of the whole build are the same everywhere, as the
# compiler requires of a precompiled header it reuses (-Winvalid-pch warns
# of one it cannot).
option(KAVRI_PRECOMPILED_HEADERS "Compile the common Qt headers once for every target" ON)
if(NOT KAVRI_PRECOMPILED_HEADERS)
  return()
endif()

# A target that only compiles `header` (a file of cmake/pch/) with Qt Core
# and the include folders of the Qt libraries `LIBS`. It takes their folders
# alone: a macro defined where a precompiled header is made must be defined
# the same wherever it is used, and each library defines its own
# (QT_SQL_LIB, ...), which not every target has. It is built only for the
# targets that reuse it (none of the tests' in a build without tests).
function(kavri_precompiled_header name header)
  add_library(${name} OBJECT EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/cmake/pch/none.cpp)
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_link_libraries(${name} PRIVATE Qt6::Core)
  foreach(lib IN LISTS ARGN)
    target_include_directories(${name} SYSTEM PRIVATE $<TARGET_PROPERTY:${lib},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/${header})
endfunction()

kavri_precompiled_header(kavri_pch_models models.h Qt6::Sql)
kavri_precompiled_header(kavri_pch_windows windows.h Qt6::Sql Qt6::Gui Qt6::Widgets)
kavri_precompiled_header(kavri_pch_modeltests modeltests.h Qt6::Sql)
kavri_precompiled_header(kavri_pch_windowtests windowtests.h Qt6::Sql Qt6::Gui Qt6::Widgets)
set(KAVRI_PCH_TARGETS kavri_pch_models kavri_pch_windows kavri_pch_modeltests kavri_pch_windowtests)

# The precompiled header whose headers `target`'s links give it (in `out`),
# or an empty text for a target that reaches no Qt Sql (which every model
# and window library reaches).
function(kavri_precompiled_header_of target out)
  set(${out} "" PARENT_SCOPE)
  kavri_links_reach(${target} "Qt6::Sql;Qt::Sql" sql)
  if(NOT sql)
    return()
  endif()
  kavri_links_reach(${target} "Qt6::Widgets;Qt::Widgets" windows)
  kavri_links_reach(${target} "Qt6::Test;Qt::Test" tests)
  if(windows AND tests)
    set(${out} kavri_pch_windowtests PARENT_SCOPE)
  elseif(windows)
    set(${out} kavri_pch_windows PARENT_SCOPE)
  elseif(tests)
    set(${out} kavri_pch_modeltests PARENT_SCOPE)
  else()
    set(${out} kavri_pch_models PARENT_SCOPE)
  endif()
endfunction()

# Every library and program of the build reuses its precompiled header. The
# source that moc writes for a program is empty (a test and a program include
# their own moc output): it takes none.
function(kavri_use_precompiled_headers)
  kavri_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(target IN_LIST KAVRI_PCH_TARGETS OR NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE|OBJECT_LIBRARY)$")
      continue()
    endif()
    kavri_precompiled_header_of(${target} pch)
    if(NOT pch)
      continue()
    endif()
    target_precompile_headers(${target} REUSE_FROM ${pch})
    if(type STREQUAL EXECUTABLE)
      get_target_property(binary_dir ${target} BINARY_DIR)
      set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${target}
                                  PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()

kavri_use_precompiled_headers()
