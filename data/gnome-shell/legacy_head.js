/* exported init */
// Zorvi's window control for GNOME Shell 43 and 44 (the legacy form of extensions).
const {Gio, GLib, Meta} = imports.gi;

