# What `cmake --install` leaves: the DLL, its import library, the headers, and the package with its toolchain file.
# After find_package(Tavdex), a client links Tavdex::Client and a plug-in Tavdex::Plugin. The component "simulator",
# which only `--component simulator` installs, puts the simulated plug-ins beside the DLL, where the library looks.
include(CMakePackageConfigHelpers)

set_target_properties(tvdxcore PROPERTIES EXPORT_NAME Client)
set_target_properties(tavdex_plugin PROPERTIES EXPORT_NAME Plugin)
# A plug-in brings its own C++ runtime, as the library does: a host program has none where the loader would look.
target_link_options(tavdex_plugin INTERFACE $<INSTALL_INTERFACE:-static>)

install(FILES include/tavdex/nyx.h DESTINATION include/tavdex)
install(TARGETS tvdxcore tavdex_plugin EXPORT Tavdex
    FILE_SET HEADERS DESTINATION include/tavdex/plugin
    INCLUDES DESTINATION include)

write_basic_package_version_file(TavdexConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(EXPORT Tavdex NAMESPACE Tavdex:: FILE TavdexTargets.cmake DESTINATION lib/cmake/Tavdex)
install(FILES cmake/TavdexConfig.cmake cmake/mingw-w64.cmake ${PROJECT_BINARY_DIR}/TavdexConfigVersion.cmake
    DESTINATION lib/cmake/Tavdex)

install(TARGETS tvdxusb1 tvdx_ip1 tvdxinpa tvdxiobj tvdxiesc
    LIBRARY DESTINATION bin COMPONENT simulator EXCLUDE_FROM_ALL)
