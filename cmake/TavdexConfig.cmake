# The installed package. A client links Tavdex::Client and a plug-in Tavdex::Plugin; both build for 64-bit Windows
# alone, with the toolchain file beside this one.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Windows" OR NOT CMAKE_SIZEOF_VOID_P EQUAL 8)
    # The size is empty in a project that has enabled no language yet: the appended 0 then makes a 0.
    math(EXPR _tavdex_bits "${CMAKE_SIZEOF_VOID_P}0 * 8 / 10")
    set(${CMAKE_FIND_PACKAGE_NAME}_FOUND FALSE)
    string(CONCAT ${CMAKE_FIND_PACKAGE_NAME}_NOT_FOUND_MESSAGE
        "Tavdex builds for 64-bit Windows only, and this project builds for ${_tavdex_bits}-bit ${CMAKE_SYSTEM_NAME}. "
        "Configure it with the toolchain file of the package: "
        "cmake --toolchain ${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake")
    unset(_tavdex_bits)
    return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/TavdexTargets.cmake)
