// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/model/design_basis.h"

#include "calc/translatable.h"

namespace sheet {

namespace {

constexpr CodeDocument kLoadCode2001{"GB 50009-2001",
                                     N_("Load code for the design of building structures"),
                                     "建筑结构荷载规范", "2006", true};
constexpr CodeDocument kLoadCode2012{"GB 50009-2012",
                                     N_("Load code for the design of building structures"),
                                     "建筑结构荷载规范", "2012", false};
constexpr CodeDocument kGeneralCode{"GB 55001-2021", N_("General code for engineering structures"),
                                    "工程结构通用规范", "2021", false};
constexpr CodeDocument kReliabilityStandard{
    "GB 50068-2018", N_("Unified standard for reliability design of building structures"),
    "建筑结构可靠性设计统一标准", "2018", false};
constexpr CodeDocument kCurtainWallCode{"JGJ 102-2003",
                                        N_("Technical code for glass curtain wall engineering"),
                                        "玻璃幕墙工程技术规范", "2003", false};

}  // namespace

std::vector<CodeDocument> DesignBasis(const Inputs& inputs) {
  if (inputs.code == Code::k2001) return {kLoadCode2001};
  std::vector<CodeDocument> codes = {kLoadCode2012, kGeneralCode, kReliabilityStandard};
  if (inputs.curtainWall) codes.push_back(kCurtainWallCode);
  return codes;
}

}  // namespace sheet
