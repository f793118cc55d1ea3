# Generates the thirty story missions from content/Missions/Missions.txt, placed against the city
# of content/City/City.txt, into ${RAVOZI_GENERATED_DIR}/Prefabs/Missions (never committed).
set(RAVOZI_MISSIONS_DESCRIPTION "${CMAKE_SOURCE_DIR}/content/Missions/Missions.txt")
set(RAVOZI_MISSION_TEMPLATES "")
foreach(n RANGE 1 30)
  list(APPEND RAVOZI_MISSION_TEMPLATES "${RAVOZI_GENERATED_DIR}/Prefabs/Missions/Mission${n}.json")
endforeach()
add_custom_command(
  OUTPUT ${RAVOZI_MISSION_TEMPLATES}
  COMMAND generate_missions "${CMAKE_SOURCE_DIR}/content/City/City.txt" "${RAVOZI_MISSIONS_DESCRIPTION}" "${RAVOZI_GENERATED_DIR}"
  DEPENDS generate_missions "${RAVOZI_MISSIONS_DESCRIPTION}" "${CMAKE_SOURCE_DIR}/content/City/City.txt"
  COMMENT "Generating the story missions"
  VERBATIM)
set_property(GLOBAL APPEND PROPERTY RAVOZI_GENERATED_CONTENT ${RAVOZI_MISSION_TEMPLATES})
