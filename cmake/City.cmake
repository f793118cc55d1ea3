# Generates the city level from content/City/City.txt into ${RAVOZI_GENERATED_DIR}
# (Prefabs/City/City.json, the facade pictures and the map picture in Textures/City; never committed).
set(RAVOZI_CITY_DESCRIPTION "${CMAKE_SOURCE_DIR}/content/City/City.txt")
set(RAVOZI_CITY_TEMPLATE "${RAVOZI_GENERATED_DIR}/Prefabs/City/City.json")
set(RAVOZI_CITY_PICTURES
  "${RAVOZI_GENERATED_DIR}/Textures/City/FacadeGlass.png"
  "${RAVOZI_GENERATED_DIR}/Textures/City/FacadeWindows.png"
  "${RAVOZI_GENERATED_DIR}/Textures/City/FacadeIndustrial.png"
  "${RAVOZI_GENERATED_DIR}/Textures/City/LaneDashes.png"
  "${RAVOZI_GENERATED_DIR}/Textures/City/Zebra.png"
  "${RAVOZI_GENERATED_DIR}/Textures/City/CityMap.png")
add_custom_command(
  OUTPUT "${RAVOZI_CITY_TEMPLATE}" ${RAVOZI_CITY_PICTURES}
  COMMAND generate_city "${RAVOZI_CITY_DESCRIPTION}" "${RAVOZI_GENERATED_DIR}"
  DEPENDS generate_city "${RAVOZI_CITY_DESCRIPTION}"
  COMMENT "Generating the city level"
  VERBATIM)
set_property(GLOBAL APPEND PROPERTY RAVOZI_GENERATED_CONTENT "${RAVOZI_CITY_TEMPLATE}" ${RAVOZI_CITY_PICTURES})
