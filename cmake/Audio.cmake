# Synthesises every sound effect and music track from content/Audio/Sounds.txt into
# ${RAVOZI_GENERATED_DIR}/Audio (never committed). The stamp stands for the whole set.
set(RAVOZI_SOUND_RECIPES "${CMAKE_SOURCE_DIR}/content/Audio/Sounds.txt")
set(RAVOZI_SOUND_STAMP "${RAVOZI_GENERATED_DIR}/Audio/sounds.stamp")
target_include_directories(generate_sounds PRIVATE "${CMAKE_SOURCE_DIR}/tools")
add_custom_command(
  OUTPUT "${RAVOZI_SOUND_STAMP}"
  COMMAND generate_sounds "${RAVOZI_SOUND_RECIPES}" "${RAVOZI_GENERATED_DIR}"
  DEPENDS generate_sounds "${RAVOZI_SOUND_RECIPES}"
  COMMENT "Synthesising sounds and music"
  VERBATIM)
set_property(GLOBAL APPEND PROPERTY RAVOZI_GENERATED_CONTENT "${RAVOZI_SOUND_STAMP}")
