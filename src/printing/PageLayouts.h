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

// The same without showing, printing or reporting; these throw.
Prepared prepareGeneral(const Database &db, const PrintLayouts::Call &call);
Prepared prepareShort(const Database &db, const PrintLayouts::Call &call);
Prepared prepareCard(const Database &db, const PrintLayouts::Call &call);
Prepared prepareMemo(const Database &db, const PrintLayouts::Call &call);
Prepared prepareCompGroups(const Database &db, const PrintLayouts::Call &call);
Prepared prepareBatch(const Database &db, const PrintLayouts::Call &call);
Prepared prepareMonogram(const Database &db, const PrintLayouts::Call &call);
Prepared preparePage(const Database &db, const PrintLayouts::Call &call);

// Registers the layouts above with the invoice print's dispatch.
void install();

} // namespace PageLayouts
} // namespace cnorda
