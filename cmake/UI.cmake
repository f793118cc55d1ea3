# UI sprite sheets: make_sprites draws every icon of tools/SpriteSheets.txt into
# ${RAVOZI_GENERATED_DIR}/Sprites/<Sheet>.png with a .json list of named rectangles.
set(RAVOZI_SPRITE_DESCRIPTION ${CMAKE_SOURCE_DIR}/tools/SpriteSheets.txt)
set(RAVOZI_SPRITE_STAMP ${RAVOZI_GENERATED_DIR}/Sprites/sprites.stamp)
add_custom_command(
  OUTPUT ${RAVOZI_SPRITE_STAMP}
  COMMAND make_sprites ${RAVOZI_SPRITE_DESCRIPTION} ${RAVOZI_GENERATED_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${RAVOZI_SPRITE_STAMP}
  DEPENDS make_sprites ${RAVOZI_SPRITE_DESCRIPTION}
  COMMENT "Drawing the UI sprite sheets"
  VERBATIM)
set_property(GLOBAL APPEND PROPERTY RAVOZI_GENERATED_CONTENT ${RAVOZI_SPRITE_STAMP})
