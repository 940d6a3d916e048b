// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "core/link_propagation.h"

namespace zantrix::cli {

// Reads --atmosphere and --rain; nothing when neither is given.
//   --atmosphere p=HPA,T=K,rho=G_PER_M3   the dry-air pressure p
//   --atmosphere P=HPA,T=K,rho=G_PER_M3   the total barometric pressure P (p = P - e)
//   --atmosphere altitude=H               H a distance: the P.835-6 mean annual global atmosphere
//   --atmosphere standard                 the same at altitude 0
//   --rain R=MM_PER_H[,tilt=DEG][,elevation=DEG][,p=PERCENT]   tilt 45° (circular), elevation
//                                         0°, p 0.01 % where not given
// The names of --atmosphere's parts are as written (p and P differ); --rain's are not case
// sensitive. Raises UsageError naming the option: a missing, repeated or unknown part, an
// unreadable value, and every value the methods refuse (with the range they take).
std::optional<PropagationInputs> ReadPropagation(const std::optional<std::string>& atmosphere,
                                                 const std::optional<std::string>& rain);

}  // namespace zantrix::cli
