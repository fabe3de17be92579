# Everything comes from the Debian packages in tools/packages.txt.

find_package(PkgConfig REQUIRED)
pkg_check_modules(PLATFORM REQUIRED
    sdl2 epoxy pangocairo pangoft2 fontconfig librsvg-2.0 bullet openal sndfile libcurl pugixml)

set(COMMON_LIBRARIES fmt boost_json ssl crypto z pthread)
set(ENGINE_INCLUDE_DIRECTORIES ${PLATFORM_INCLUDE_DIRS} /usr/include/recastnavigation)
set(ENGINE_LIBRARIES ${PLATFORM_LIBRARIES} Recast Detour ${COMMON_LIBRARIES})
list(REMOVE_ITEM ENGINE_LIBRARIES BulletSoftBody BulletDynamics)
set(SANDBOX_LIBRARIES sqlite3 ${COMMON_LIBRARIES})
