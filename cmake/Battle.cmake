# Generates the battle maps from content/Battle/BattleMaps.txt into ${RAVOZI_GENERATED_DIR}: each
# map's template (Prefabs/Battle), scene (Scenes) and navigation mesh (Navigation); never committed.
set(RAVOZI_BATTLE_DESCRIPTION "${CMAKE_SOURCE_DIR}/content/Battle/BattleMaps.txt")
set(RAVOZI_BATTLE_MAPS Map1 Map2 Map3 MapZombie1 MapZombie2 MapZombie3)
set(RAVOZI_BATTLE_OUTPUTS "")
foreach(map ${RAVOZI_BATTLE_MAPS})
  list(APPEND RAVOZI_BATTLE_OUTPUTS "${RAVOZI_GENERATED_DIR}/Prefabs/Battle/${map}.json" "${RAVOZI_GENERATED_DIR}/Scenes/${map}.json")
endforeach()
add_custom_command(
  OUTPUT ${RAVOZI_BATTLE_OUTPUTS}
  COMMAND generate_battle_maps "${RAVOZI_BATTLE_DESCRIPTION}" "${RAVOZI_GENERATED_DIR}"
  DEPENDS generate_battle_maps "${RAVOZI_BATTLE_DESCRIPTION}"
  COMMENT "Generating the battle maps"
  VERBATIM)
file(GLOB_RECURSE RAVOZI_BATTLE_NAVMESH_TEMPLATES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/Prefabs/*.json")
set(RAVOZI_BATTLE_NAVMESHES "")
foreach(map ${RAVOZI_BATTLE_MAPS})
  set(mesh "${RAVOZI_GENERATED_DIR}/Navigation/${map}.navmesh")
  add_custom_command(
    OUTPUT "${mesh}"
    COMMAND generate_navmesh "${CMAKE_SOURCE_DIR}/content" "${RAVOZI_GENERATED_DIR}" Battle/${map}
    DEPENDS generate_navmesh "${RAVOZI_GENERATED_DIR}/Prefabs/Battle/${map}.json" ${RAVOZI_BATTLE_NAVMESH_TEMPLATES}
    COMMENT "Building the navigation mesh of ${map}"
    VERBATIM)
  list(APPEND RAVOZI_BATTLE_NAVMESHES "${mesh}")
endforeach()
set_property(GLOBAL APPEND PROPERTY RAVOZI_GENERATED_CONTENT ${RAVOZI_BATTLE_OUTPUTS} ${RAVOZI_BATTLE_NAVMESHES})
