# Paints the lighting styles' sky pictures from content/Textures/World/Skyboxes.txt into
# ${RAVOZI_GENERATED_DIR}/Textures/World (never committed). The stamp stands for the whole set.
set(RAVOZI_SKY_RECIPES "${CMAKE_SOURCE_DIR}/content/Textures/World/Skyboxes.txt")
set(RAVOZI_SKY_STAMP "${RAVOZI_GENERATED_DIR}/Textures/World/skyboxes.stamp")
add_custom_command(
  OUTPUT "${RAVOZI_SKY_STAMP}"
  COMMAND generate_skyboxes "${RAVOZI_SKY_RECIPES}" "${RAVOZI_GENERATED_DIR}"
  COMMAND ${CMAKE_COMMAND} -E touch "${RAVOZI_SKY_STAMP}"
  DEPENDS generate_skyboxes "${RAVOZI_SKY_RECIPES}"
  COMMENT "Painting the sky pictures"
  VERBATIM)
set_property(GLOBAL APPEND PROPERTY RAVOZI_GENERATED_CONTENT "${RAVOZI_SKY_STAMP}")
