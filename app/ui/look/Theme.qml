// SPDX-License-Identifier: MIT
pragma Singleton
import QtQuick
import TovoKesta

// The app's look in one place: the palette, then what each part of the screens takes from it,
// its sizes and corners, and the colours of the states the pages report (a badge's kind, a
// checkout step's place, the member card's tier). `Theme.accent`, `Theme.controlRadius`, ...
QtObject {
    // The palette.
    readonly property color accent: "#e07b28"
    readonly property color accentDeep: "#b85a12"
    readonly property color ink: "#33261d"
    readonly property color muted: "#8a7a6c"
    readonly property color line: "#eadfd0"
    readonly property color cream: "#fdeedd"
    readonly property color paper: "#faf5ec"
    readonly property color success: "#3d8b5f"
    readonly property color danger: "#c74a3c"
    readonly property color white: "#ffffff"

    // The style's roles; the roles not named keep its light defaults.
    readonly property color primary: accent
    readonly property color pageBackground: paper
    readonly property color bodyText: ink

    // The type scale: each text size the screens use, largest first, by what it sets.
    readonly property real headlineSize: 24      // a product's name on its page
    readonly property real titleSize: 22         // a screen's lead: the banner, a placed order
    readonly property real emptyTitleSize: 20    // an empty state's title
    readonly property real wordmarkSize: 19      // the top bar's wordmark
    readonly property real sectionTitleSize: 18  // a panel's heading, a pushed page's title
    readonly property real panelTitleSize: 17    // the account's panel headings
    readonly property real summaryTitleSize: 16  // the order summary's heading, figures of note
    readonly property real leadSize: 15          // quantities, totals, prices on a tile
    readonly property real cardNameSize: 14.5    // a product's name on its tile
    readonly property real bodySize: 14          // running text, the size a text has unless set
    readonly property real fieldLabelSize: 13.5  // a label above an input
    readonly property real detailSize: 13        // addresses, details under a title
    readonly property real noteSize: 12.5        // demo notes, dates, delivery times
    readonly property real captionSize: 12       // captions, an input's error
    readonly property real smallSize: 11         // counts and tier names
    readonly property real tinySize: 10          // a product's category, in capitals
    readonly property real badgeSize: 9.5        // a product badge
    readonly property real priceHeadlineSize: 26 // a product's price on its page
    // Emoji pictures by where they stand.
    readonly property real emojiBarSize: 20
    readonly property real emojiRowSize: 30
    readonly property real emojiCardSize: 52
    readonly property real emojiHeroSize: 54
    readonly property real emojiProductSize: 96
    // Icons of the radio tiles.
    readonly property real radioIconSize: 20

    // The spacing scale: gaps between items, margins and paddings.
    readonly property real hairlineGap: 2
    readonly property real tinyGap: 4
    readonly property real smallGap: 6
    readonly property real gap: 8
    readonly property real mediumGap: 10
    readonly property real largeGap: 12
    readonly property real pageMargin: 16  // a page's edge, a panel's padding
    readonly property real wideGap: 20
    readonly property real widestGap: 24
    // The height of a page's main actions (checkout steps, add to cart), and of the smaller ones.
    // The frame's fixed sizes, and those of what repeats down a page.
    readonly property real appBarHeight: 56
    readonly property real navigationBarHeight: 72
    readonly property real navigationIndicatorWidth: 64
    readonly property real navigationIndicatorHeight: 32
    readonly property real cartBadgeHeight: 16
    readonly property real menuWidth: 304
    readonly property real tileHeight: 252  // a product tile, in the shop's grid and the related row
    readonly property real badgeLineHeight: 16  // a product tile's line for its badge
    readonly property real stepPillHeight: 34
    readonly property real panelPadding: 14  // inside a loyalty tier's row, between the loyalty panels
    readonly property real progressTrackHeight: 10
    // The member card's barcode, 56 high: the bars, the gap, the digits' line.
    readonly property real barcodeBarsHeight: 40
    readonly property real barcodeTextGap: 5
    readonly property real barcodeTextHeight: 11
    readonly property real actionHeight: 46
    readonly property real compactActionHeight: 44

    // Corners and lines.
    readonly property real controlRadius: 10  // buttons, fields, the stepper, option tiles
    readonly property real cardRadius: 14
    readonly property real memberCardRadius: 18
    readonly property real tagRadius: 6  // product badges and small focus rings
    readonly property real focusLineWidth: 2  // a control's line while it shows keyboard focus
    // The keyboard focus ring: at least 3:1 against white, paper and cream, the fills it is
    // drawn on and beside.
    readonly property color focusRing: accentDeep
    readonly property real focusRingGap: 2  // between a filled button and its ring outside it

    readonly property color appBarBackground: white
    readonly property color appBarForeground: ink
    readonly property color appBarBorder: line
    readonly property real appBarBorderWidth: 1

    readonly property color navigationBackground: white
    readonly property color navigationIndicator: selectedFill
    readonly property color navigationLabel: muted
    readonly property real navigationLabelSize: 12
    readonly property int navigationLabelWeight: 800

    readonly property color cardBackground: white
    readonly property color cardBorder: line
    readonly property real cardBorderWidth: 1

    // The states of what can be pressed. Laid over a filled button or a chip while the pointer
    // is on it: ink at 12 %. Over a light surface (a text or icon button, a tile) under the
    // pointer or the focus: ink at 7.5 %, and twice that while pressed.
    readonly property color hoverShade: Qt.rgba(ink.r, ink.g, ink.b, 0.12)
    readonly property color hoverTint: Qt.rgba(ink.r, ink.g, ink.b, 0.075)
    readonly property color pressTint: Qt.rgba(ink.r, ink.g, ink.b, 0.15)
    // The fill of an outlined or framed control while pressed, and of a row of a list.
    readonly property color pressedFill: cream
    readonly property color pressedRowFill: paper
    readonly property color selectedFill: cream
    readonly property real pressedFillOpacity: 0.85  // a filled button while pressed
    readonly property int tintFadeMs: 120

    readonly property color filledButtonBackground: accent
    readonly property color filledButtonForeground: white
    readonly property color outlinedButtonForeground: accentDeep
    readonly property color outlinedButtonBorder: line
    readonly property color textButtonForeground: accentDeep
    readonly property real buttonLabelSize: 15
    readonly property int buttonLabelWeight: 800
    // The smallest size a button's label is drawn at to fit before it is cut with an ellipsis.
    readonly property int buttonLabelMinimumSize: 11
    readonly property real buttonHeight: 40
    readonly property real buttonMinimumWidth: 64
    readonly property real buttonPadding: 12
    readonly property real buttonHorizontalPadding: 8
    readonly property real outlineWidth: 1
    // A dialog's text buttons: 36 high inside 6 above and below, 2 round.
    readonly property real textButtonHeight: 36
    readonly property real textButtonInset: 6
    readonly property real textButtonRadius: 2
    readonly property real textButtonLabelSize: 14
    readonly property int textButtonLabelWeight: Font.Medium
    // Icon buttons: a 24 icon in a 48 touch target.
    readonly property real iconSize: 24
    readonly property real touchTarget: 48
    readonly property real iconButtonPadding: 6
    // The small icon buttons of a list row (the cart's remove).
    readonly property real smallIconButton: 36
    readonly property real smallIconSize: 18
    // The stepper's buttons, and the least width of its quantity between them.
    readonly property real stepperButtonSize: 34
    // A product tile's quick add.
    readonly property real quickAddHeight: 32
    readonly property real quickAddLabelSize: 13
    // Tooltips: white on dark grey at 90 %, 32 high, 24 above what they name.
    readonly property int toolTipDelayMs: 500
    readonly property int toolTipFadeMs: 500
    readonly property color toolTipBackground: "#616161"
    readonly property color toolTipForeground: white
    readonly property real toolTipOpacity: 0.9
    readonly property real toolTipHeight: 32
    readonly property real toolTipGap: 24
    readonly property real toolTipMargin: 12
    readonly property real toolTipPadding: 8
    readonly property real toolTipHorizontalPadding: 16
    readonly property real toolTipTextSize: 14

    // Dense text fields: 40 high, 8 above and below the text, 12 beside it.
    readonly property real textFieldHeight: 40
    readonly property real textFieldMinimumWidth: 120
    readonly property real textFieldVerticalPadding: 8
    readonly property real textFieldHorizontalPadding: 12
    readonly property real textFieldTextSize: 16
    readonly property real cursorWidth: 2
    readonly property color textFieldFill: paper
    readonly property color textFieldBorder: line
    readonly property color textFieldFocusBorder: accent
    readonly property real textFieldBorderWidth: 1

    // Dialogs: a white card over the window dimmed with dark grey at 60 %.
    readonly property color dialogBackground: white
    readonly property color dialogDim: "#99303030"
    readonly property real dialogPadding: 24
    readonly property real dialogTopPadding: 20
    readonly property real dialogTitleSize: 16
    readonly property int dialogScaleMs: 220
    readonly property int dialogFadeMs: 150

    readonly property color dividerColor: line
    readonly property real dividerThickness: 1
    readonly property real dividerSpace: 1

    readonly property int colourAnimationMs: 200  // how long a change of theme colours takes

    // The size every Text's glyphs are drawn from (its renderTypeQuality), at the device pixel
    // ratio of the screen the app opens on.
    readonly property int textRenderQuality: TextScale.renderQuality(Screen.devicePixelRatio)

    // Font families of the shipped fonts.
    readonly property string emojiFamily: "Noto Color Emoji"
    readonly property string iconFamily: "Material Icons"

    // The colours of the states the pages report.
    // A product badge by its kind (Badges.kindOf); its tag takes the colour at 12 %.
    readonly property real badgeFillAlpha: 0.12
    function badgeColour(kind: int): color {
        switch (kind) {
        case Badges.SaleBadge: return danger
        case Badges.NewBadge: return success
        default: return accent
        }
    }
    // A checkout step pill by its step's place (CheckoutState.Done, .Current or .Ahead).
    function stepPillText(place: int): color {
        return place === CheckoutState.Ahead ? muted : accentDeep
    }
    function stepPillFill(place: int): color {
        return place === CheckoutState.Done ? white
             : place === CheckoutState.Current ? cream : "transparent"
    }
    function stepPillBorder(place: int): color {
        return place === CheckoutState.Ahead ? line : accent
    }
    // The member card's diagonal gradient, top-left to bottom-right, by its tier
    // (LoyaltyState.Bronze, .Silver or .Gold).
    function memberCardStart(tier: int): color {
        return tier === LoyaltyState.Silver ? "#9aa3ac"
             : tier === LoyaltyState.Gold ? "#d9a520" : "#b87333"
    }
    function memberCardEnd(tier: int): color {
        return tier === LoyaltyState.Silver ? "#6e767e"
             : tier === LoyaltyState.Gold ? "#b07c0c" : "#8c5a2b"
    }
}
