# Builds the city's navigation mesh with the content into ${RAVOZI_GENERATED_DIR}/Navigation
# (never committed), so the game loads it instead of building it at start-up. The mesh depends on
# the city template and every template it places.
set(RAVOZI_CITY_NAVMESH "${RAVOZI_GENERATED_DIR}/Navigation/City.navmesh")
file(GLOB_RECURSE RAVOZI_NAVMESH_TEMPLATES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/Prefabs/*.json")
add_custom_command(
  OUTPUT "${RAVOZI_CITY_NAVMESH}"
  COMMAND generate_navmesh "${CMAKE_SOURCE_DIR}/content" "${RAVOZI_GENERATED_DIR}" City/City
  DEPENDS generate_navmesh "${RAVOZI_CITY_TEMPLATE}" ${RAVOZI_NAVMESH_TEMPLATES}
  COMMENT "Building the city's navigation mesh"
  VERBATIM)
set_property(GLOBAL APPEND PROPERTY RAVOZI_GENERATED_CONTENT "${RAVOZI_CITY_NAVMESH}")
