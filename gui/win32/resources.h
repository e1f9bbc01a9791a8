#pragma once

// Identifiers of the program's resources; pilotsmith.rc includes this file too.
#define PILOTSMITH_ICON 1
#define PILOTSMITH_COMMUNITY_SITE_BITMAP 101
