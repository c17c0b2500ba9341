#pragma once

#include "platform/report/ReportLayout.h"

namespace cnorda {

// The official memo and the company-group invoice, declared as data (A4
// portrait, twips). Each call gives a fresh copy at its design texts.
namespace MemoLayouts {

// rptInv3: a ruled grid indented from the left whose whole heading stands
// in the page header, so it repeats on every page. Its detail boxes bind
// to the rows by position.
ReportLayout rptInv3();

// InvRepC: the lines grouped by company, each group headed by the company
// and closed by its total. Bound by name to the grouped rows of the
// command Cmp (parent cmp, Name, Invno; children the invoice's lines with
// Gross and DisT).
ReportLayout invRepC();

} // namespace MemoLayouts
} // namespace cnorda
