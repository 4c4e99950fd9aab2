# Debian's compiler and linker flags for the package build: the hardening that
# hardening-check looks for (stack protector, _FORTIFY_SOURCE, full RELRO,
# BIND_NOW; PIE is the compiler's default on Debian) and the mapping of the
# source and build folders out of debug information and __FILE__, so that no
# folder of the machine that built it is in the package and two builds in
# different folders give the same bytes. Off for development builds, whose
# objects ccache shares across folders.
option(KOLBRIN_DPKG_BUILDFLAGS "Build with the flags of dpkg-buildflags (hardening=+all), as the package does" OFF)
if(KOLBRIN_DPKG_BUILDFLAGS)
    find_program(KOLBRIN_DPKG_BUILDFLAGS_TOOL dpkg-buildflags REQUIRED)
    set(ENV{DEB_BUILD_MAINT_OPTIONS} "hardening=+all")
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        # Run in the source folder: its -ffile-prefix-map names the folder it
        # runs in.
        execute_process(COMMAND ${KOLBRIN_DPKG_BUILDFLAGS_TOOL} --get ${kind}
                        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
                        COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(flags UNIX_COMMAND "${flags}")
        if(kind STREQUAL "LDFLAGS")
            add_link_options(${flags})
        else()
            add_compile_options(${flags})
        endif()
    endforeach()
    # The build folder too (moc output, generated headers); given last, it
    # wins over the source folder when the build lies inside the source.
    add_compile_options(-ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
endif()
