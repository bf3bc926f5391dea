# Shared build settings. Source lists are globbed per folder so that adding a file
# to a subsystem needs no edit of a shared CMakeLists.txt.
function(unirq19_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
endfunction()

# Lists the .cpp/.h files directly inside each of the given folders.
function(unirq19_sources out)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# moc runs again when a folder gains or loses a file: with Ninja, autogen otherwise
# only watches the headers it saw last time and misses a new Q_OBJECT class.
function(unirq19_autogen_sigue target)
  get_target_property(fuentes ${target} SOURCES)
  set(lista ${CMAKE_CURRENT_BINARY_DIR}/${target}_fuentes.txt)
  file(CONFIGURE OUTPUT ${lista} CONTENT "${fuentes}")
  set_property(TARGET ${target} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS ${lista})
endfunction()

# Installed layout: the programs and the shared Mervo.INI in a private folder of
# their own (the settings live beside the program); lib/unirq19 rather than the
# multiarch library folder.
set(UNIRQ19_CARPETA lib/unirq19)
