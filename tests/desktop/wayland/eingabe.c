/* Tastatur und Maus fuer einen Wayland-Schreibtisch ohne Geraete (sway headless):
 * eine virtuelle Tastatur mit deutscher Belegung und ein virtueller Zeiger, die
 * beide so lange leben wie dieses Programm. Befehle kommen zeilenweise auf stdin,
 * jeder wird mit "ok" (oder "fehler ...") auf stdout beantwortet:
 *
 *   taste NAME [alt|shift|ctrl ...]   eine Taste (xkb-Name: Return, Tab, d, ...)
 *   text UTF-8-TEXT                   jedes Zeichen, wie die Belegung es schreibt
 *   klick X Y                         linke Maustaste an X, Y (Pixel der Ausgabe)
 *
 * Aufruf: eingabe BREITE HOEHE (die Groesse der Ausgabe). */
#define _GNU_SOURCE
#include "virtual-keyboard-client.h"
#include "virtual-pointer-client.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

/* These three stay NULL until global() has seen the matching announcement, so main checks them
   before it creates a device. */
static struct wl_seat* sitz;
static struct zwp_virtual_keyboard_manager_v1* tastaturen;
static struct zwlr_virtual_pointer_manager_v1* zeiger;

/* Called once for each object the compositor announces. The three interfaces needed here are bound
   at version 1, which is why the offered version v is ignored. If an interface is announced twice,
   as with two seats, the later one replaces the earlier. */
static void global(void* d, struct wl_registry* r, uint32_t name, const char* art, uint32_t v) {
    (void)d;
    (void)v;
    if (strcmp(art, wl_seat_interface.name) == 0)
        sitz = wl_registry_bind(r, name, &wl_seat_interface, 1);
    else if (strcmp(art, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
        tastaturen = wl_registry_bind(r, name, &zwp_virtual_keyboard_manager_v1_interface, 1);
    else if (strcmp(art, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        zeiger = wl_registry_bind(r, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
}

/* Removals are ignored, but the entry must exist because libwayland calls through the listener
   table. */
static void global_weg(void* d, struct wl_registry* r, uint32_t name) {
    (void)d;
    (void)r;
    (void)name;
}

static const struct wl_registry_listener horcher = {global, global_weg};

static struct wl_display* anzeige;
static struct zwp_virtual_keyboard_v1* tastatur;
static struct zwlr_virtual_pointer_v1* maus;
static struct xkb_keymap* belegung;
static unsigned breite, hoehe;

/* Milliseconds from a clock that does not jump when the time of day is set. The cast keeps the low
   32 bits, so the value wraps after about 49.7 days. */
static uint32_t jetzt(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (uint32_t)(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

/* The roundtrip comes first: it sends the queued requests and waits until the compositor has
   handled them, so the pause starts only after the input has arrived there. */
static void pause_ms(int ms) {
    wl_display_roundtrip(anzeige);
    usleep((useconds_t)ms * 1000);
}

/* Turns a modifier name into its bit, so index 3 gives 1 << 3 = 8. A name the keymap does not know
   gives 0 and thus adds nothing. */
static uint32_t maske(const char* name) {
    xkb_mod_index_t i = xkb_keymap_mod_get_index(belegung, name);
    return i == XKB_MOD_INVALID ? 0 : (1u << i);
}

/* Drueckt und loest die Taste (evdev-Code) mit diesen Modifikatoren. */
static void druecke(uint32_t code, uint32_t mods) {
    /* The key request carries no modifiers, so their state is sent before the press and cleared
       again after the release. Otherwise they would still apply to the next key. */
    if (mods) zwp_virtual_keyboard_v1_modifiers(tastatur, mods, 0, 0, 0);
    zwp_virtual_keyboard_v1_key(tastatur, jetzt(), code, WL_KEYBOARD_KEY_STATE_PRESSED);
    pause_ms(15);
    zwp_virtual_keyboard_v1_key(tastatur, jetzt(), code, WL_KEYBOARD_KEY_STATE_RELEASED);
    if (mods) zwp_virtual_keyboard_v1_modifiers(tastatur, 0, 0, 0, 0);
    pause_ms(40);
}

/* Die Taste und die Modifikatoren, mit denen die Belegung das Zeichen schreibt. */
static int finde(xkb_keysym_t gesucht, uint32_t* code, uint32_t* mods) {
    /* Goes through the keycodes upwards and through the levels of the first layout from the
       bottom, so the first match wins and a plain key is preferred to a shifted level of the same
       key. */
    for (xkb_keycode_t k = xkb_keymap_min_keycode(belegung); k <= xkb_keymap_max_keycode(belegung);
         ++k) {
        const xkb_level_index_t stufen = xkb_keymap_num_levels_for_key(belegung, k, 0);
        for (xkb_level_index_t s = 0; s < stufen; ++s) {
            const xkb_keysym_t* syms;
            const int n = xkb_keymap_key_get_syms_by_level(belegung, k, 0, s, &syms);
            if (n != 1 || syms[0] != gesucht) continue;
            xkb_mod_mask_t masken[8];
            /* Skips a level that no modifier combination reaches; otherwise the first combination
               is taken. XKB keycodes lie 8 above the evdev codes, so Q with keycode 24 is sent as
               16. */
            if (xkb_keymap_key_get_mods_for_level(belegung, k, 0, s, masken, 8) < 1) continue;
            *code = k - 8;
            *mods = masken[0];
            return 1;
        }
    }
    return 0;
}

static int taste(char* rest) {
    char* name = strtok(rest, " \n");
    if (!name) return 0;
    /* Upper and lower case count as the same name, so both "d" and "D" mean the lower-case d. A
       capital needs "shift" as an extra word. */
    const xkb_keysym_t sym = xkb_keysym_from_name(name, XKB_KEYSYM_CASE_INSENSITIVE);
    uint32_t code, mods;
    if (sym == XKB_KEY_NoSymbol || !finde(sym, &code, &mods)) return 0;
    /* The named modifiers are added to those the level itself needs. Words other than these three
       are skipped without an error. */
    for (char* m = strtok(NULL, " \n"); m; m = strtok(NULL, " \n")) {
        if (strcmp(m, "alt") == 0) mods |= maske(XKB_MOD_NAME_ALT);
        if (strcmp(m, "shift") == 0) mods |= maske(XKB_MOD_NAME_SHIFT);
        if (strcmp(m, "ctrl") == 0) mods |= maske(XKB_MOD_NAME_CTRL);
    }
    druecke(code, mods);
    return 1;
}

static int text(const char* t) {
    /* UTF-8 Zeichen fuer Zeichen. */
    const unsigned char* p = (const unsigned char*)t;
    while (*p && *p != '\n') {
        uint32_t c = *p;
        /* The lead byte gives the length. For "ä" (C3 A4) it is 2, the mask 0xFF >> 3 = 0x1F
           leaves 3 of C3, and (3 << 6) | 0x24 makes 0xE4. */
        int laenge = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        if (laenge > 1) c &= (0xFFu >> (laenge + 1));
        for (int i = 1; i < laenge; ++i)
            c = (c << 6) | (p[i] & 0x3F);
        p += laenge;
        uint32_t code, mods;
        /* A character the layout cannot write ends the command with an error, although the
           characters before it have already been typed. */
        if (!finde(xkb_utf32_to_keysym(c), &code, &mods)) return 0;
        druecke(code, mods);
    }
    return 1;
}

static int klick(const char* rest) {
    unsigned x, y;
    if (sscanf(rest, "%u %u", &x, &y) != 2) return 0;
    /* The position is sent together with the full extent, so X 640 of 1280 is the middle of the
       output. The frame request afterwards closes the group of pointer events. */
    zwlr_virtual_pointer_v1_motion_absolute(maus, jetzt(), x, y, breite, hoehe);
    zwlr_virtual_pointer_v1_frame(maus);
    pause_ms(30);
    zwlr_virtual_pointer_v1_button(maus, jetzt(), 0x110, WL_POINTER_BUTTON_STATE_PRESSED);
    zwlr_virtual_pointer_v1_frame(maus);
    pause_ms(20);
    zwlr_virtual_pointer_v1_button(maus, jetzt(), 0x110, WL_POINTER_BUTTON_STATE_RELEASED);
    zwlr_virtual_pointer_v1_frame(maus);
    pause_ms(40);
    return 1;
}

int main(int argc, char* argv[]) {
    /* The exit codes tell the failures apart: 2 arguments, 3 no display, 4 a required interface
       missing, 5 keymap, 6 keymap file. */
    if (argc != 3) return 2;
    breite = (unsigned)atoi(argv[1]);
    hoehe = (unsigned)atoi(argv[2]);
    anzeige = wl_display_connect(NULL);
    if (!anzeige) return 3;
    struct wl_registry* r = wl_display_get_registry(anzeige);
    wl_registry_add_listener(r, &horcher, NULL);
    /* The announcements arrive as events, so global() runs only during this roundtrip. */
    wl_display_roundtrip(anzeige);
    if (!sitz || !tastaturen || !zeiger) return 4;

    struct xkb_context* kontext = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const struct xkb_rule_names namen = {NULL, "pc105", "de", NULL, NULL};
    belegung = xkb_keymap_new_from_names(kontext, &namen, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!belegung) return 5;
    char* beschreibung = xkb_keymap_get_as_string(belegung, XKB_KEYMAP_FORMAT_TEXT_V1);
    /* The size includes the terminating NUL, which belongs to the keymap text handed over. */
    const size_t groesse = strlen(beschreibung) + 1;
    const int fd = memfd_create("belegung", MFD_CLOEXEC);
    if (fd < 0 || write(fd, beschreibung, groesse) != (ssize_t)groesse) return 6;

    tastatur = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(tastaturen, sitz);
    /* The keymap must be sent before the first key, since the codes from finde() have a meaning
       only under this layout. */
    zwp_virtual_keyboard_v1_keymap(tastatur, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                   (uint32_t)groesse);
    maus = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(zeiger, sitz);
    wl_display_roundtrip(anzeige);
    /* The caller may send commands from here on. Without the flush the line would stay in the
       buffer when stdout is a pipe. */
    printf("bereit\n");
    fflush(stdout);

    char zeile[4096];
    while (fgets(zeile, sizeof zeile, stdin)) {
        int gut = 0;
        if (strncmp(zeile, "taste ", 6) == 0) gut = taste(zeile + 6);
        else if (strncmp(zeile, "text ", 5) == 0) gut = text(zeile + 5);
        else if (strncmp(zeile, "klick ", 6) == 0) gut = klick(zeile + 6);
        /* The answer goes out only after the compositor has handled the requests of this command. */
        wl_display_roundtrip(anzeige);
        if (gut)
            printf("ok\n");
        else
            printf("fehler %s", zeile);
        fflush(stdout);
    }
    return 0;
}
