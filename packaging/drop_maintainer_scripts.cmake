# SPDX-License-Identifier: MIT
# Run by CPack on the package it made. CPack gives a package with a shared library anywhere
# below /usr/lib maintainer scripts that call ldconfig; this package's libraries are private
# to /usr/lib/tovokesta, outside ldconfig's paths, so the calls do nothing, and the postrm
# script would keep dpkg's record of the package after its removal (until a purge). The package
# is rebuilt without the two scripts, everything else unchanged.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
    set(tree ${deb}.tree)
    file(REMOVE_RECURSE ${tree})
    execute_process(COMMAND dpkg-deb --raw-extract ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE ${tree}/DEBIAN/postinst ${tree}/DEBIAN/postrm)
    execute_process(COMMAND dpkg-deb --root-owner-group -Zxz --build ${tree} ${deb}
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${tree})
endforeach()
