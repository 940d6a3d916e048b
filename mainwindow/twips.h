// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The twips helpers are shared with the About window.
#include "platform/twips/twips.h"
