#pragma once

#include "LayoutPresenter.h"
#include "PrintLayouts.h"

#include "platform/report/ReportData.h"
#include "platform/report/ReportLayout.h"

namespace cnorda {

class Database;

// The invoice and card page layouts: each fills a fresh copy of its layout
// from the document the call names, shows it in its window ("Invoice") or
// prints it directly, and reports any failure as "Printer Page !!" (the
// page-fit failure) or "Print Error". None of them writes to the database.
namespace PageLayouts {

// A filled layout with its rows, before it is shown or printed.
struct Prepared
{
    ReportLayout layout;
    ReportData data;
    LayoutPresenter::Request request;
};

// "1- General Simple Style" (rptInv2): saved sale and return invoices, and
// purchase cards and returns, saved or not.
void printInvGeneral(const Database &db, const PrintLayouts::Call &call);
// "8- Full Page Short" (rptInvShort): saved sale and return invoices.
void printInvShort(const Database &db, const PrintLayouts::Call &call);
// The card layout (rptInv): purchase cards and returns, saved or not.
void printCard(const Database &db, const PrintLayouts::Call &call);
// "5- Official Memo" (rptInv3): a saved sale or return invoice.
void printInvMemo(const Database &db, const PrintLayouts::Call &call);
// "2- Company wise item groups" (InvRepC): a saved sale invoice, taking
// docNo, printTwice, prevBalance, docTotal, received and source (1: the
// invoice view, which never prints the balance).
void printInvCompGroups(const Database &db, const PrintLayouts::Call &call);
// "3- Batch Expiry Distribution" (rptInvExp): saved sale and return
// invoices, and purchase cards and returns, saved or not (a card's print
// passes its number, source 3 or 4, fromSaved, isReturn and, for a card not
// saved yet, its screen's supplier and lines in asker).
void printInvBatch(const Database &db, const PrintLayouts::Call &call);
// "4- Batch Expiry with Monogram" (rptInvDist): saved sale and return
// invoices, with the pictures of the Mono folder.
void printInvMonogram(const Database &db, const PrintLayouts::Call &call);
// "6- Personal" (rptPersonal2) and "7- Half Paper" (rptInvHalfP), the
// layout named in call.report: a saved invoice (fromSaved), or the unsaved
// invoice of the window that asks (call.invoice, numbered docNo, with
// docTotal as its total).
void printInvPage(const Database &db, const PrintLayouts::Call &call);

// The thermal receipts of a saved sale or return invoice (a negative
// docNo): "1  Thermal Print 1" (rptInvTherm1), and "2 Thermal Print 2" or
// "3 Thermal Print 3", the layout named in call.report (rptInvTherm2,
// rptInvThermShort). They take docNo, showBalance, prevBalance, docTotal
// and received.
void printInvTherm1(const Database &db, const PrintLayouts::Call &call);
void printInvThermRpt(const Database &db, const PrintLayouts::Call &call);
// The receipt of the invoice not saved yet (rptInvThermUS): the lines of
// the window that asks (call.invoice), numbered docNo, for the customer
// customerCode, dated today.
void printLastInvTherm(const Database &db, const PrintLayouts::Call &call);
// The receipt of a purchase card or purchase return (rptPurchTherm1),
// saved or not; takes what printInvBatch takes of a card.
void printCardTherm(const Database &db, const PrintLayouts::Call &call);

// The call of a card's print: card number crd, asked by a purchase entry
// screen (source 3) or a card viewer (4); a card not saved yet brings its
// screen's supplier and lines.
PrintLayouts::Call cardPrint(qint64 crd, int source, bool saved, bool isReturn, const AskingScreen &screen = {},
                             bool fromShortForm = false);

// The same without showing, printing or reporting; these throw.
Prepared prepareGeneral(const Database &db, const PrintLayouts::Call &call);
Prepared prepareShort(const Database &db, const PrintLayouts::Call &call);
Prepared prepareCard(const Database &db, const PrintLayouts::Call &call);
Prepared prepareMemo(const Database &db, const PrintLayouts::Call &call);
Prepared prepareCompGroups(const Database &db, const PrintLayouts::Call &call);
Prepared prepareBatch(const Database &db, const PrintLayouts::Call &call);
Prepared prepareMonogram(const Database &db, const PrintLayouts::Call &call);
Prepared preparePage(const Database &db, const PrintLayouts::Call &call);
// Thermal1, or ThermalReport with the layout in call.report.
Prepared prepareThermal(const Database &db, const PrintLayouts::Call &call);
Prepared prepareLastInvTherm(const Database &db, const PrintLayouts::Call &call);
Prepared prepareCardTherm(const Database &db, const PrintLayouts::Call &call);

// Registers the layouts above with the invoice print's dispatch.
void install();

} // namespace PageLayouts
} // namespace cnorda
