# The asset tests check the code against the manifest and the generated pack against both.
add_dependencies(${AREA_TARGET} asset_pack)
target_compile_definitions(${AREA_TARGET} PRIVATE CAKE_ASSET_INDEX="${CAKE_ASSET_INDEX}"
                                                  CAKE_ASSET_PACK_DIR="${CAKE_ASSET_PACK_DIR}")
target_link_libraries(${AREA_TARGET} PRIVATE PkgConfig::FREETYPE)
