// The body of Zorvi's GNOME Shell extension, shared by the two forms GNOME loads (the legacy form
// of GNOME 43 and 44, the module form of 45 and later), which give it Gio, GLib and Meta.
//
// GNOME Shell offers other programs no way to change a window. The extension offers the launcher
// (and any program of the user's) a small D-Bus interface on the session bus: the windows with
// their processes, the windows of a process and its children, and maximize and minimize. GNOME
// has no task bar, so there is nothing to keep a window off.

const ZORVI_BUS_NAME = 'org.zorvi.Windows';
const ZORVI_OBJECT_PATH = '/org/zorvi/Windows';
const ZORVI_INTERFACE = `<node>
  <interface name="org.zorvi.Windows1">
    <method name="Windows">
      <arg type="a(ti)" name="windows" direction="out"/>
    </method>
    <method name="WindowsOfProcess">
      <arg type="i" name="pid" direction="in"/>
      <arg type="at" name="ids" direction="out"/>
    </method>
    <method name="Maximize">
      <arg type="t" name="id" direction="in"/>
      <arg type="b" name="done" direction="out"/>
    </method>
    <method name="Minimize">
      <arg type="t" name="id" direction="in"/>
      <arg type="b" name="done" direction="out"/>
    </method>
    <signal name="WindowAdded">
      <arg type="t" name="id"/>
      <arg type="i" name="pid"/>
    </signal>
    <signal name="WindowRemoved">
      <arg type="t" name="id"/>
    </signal>
  </interface>
</node>`;

// The parent of a process as /proc tells it; 0 when it cannot be read.
function zorviParentOf(pid) {
    try {
        const [ok, bytes] = GLib.file_get_contents(`/proc/${pid}/stat`);
        if (!ok)
            return 0;
        const text = new TextDecoder().decode(bytes);
        // The name in parentheses may hold blanks and parentheses of its own.
        const fields = text.slice(text.lastIndexOf(')') + 2).split(' ');
        return Number.parseInt(fields[1], 10) || 0;
    } catch (e) {
        return 0;
    }
}

function zorviDescendsFrom(pid, ancestor) {
    for (let current = pid, steps = 0; current > 1 && steps < 64; steps++) {
        if (current === ancestor)
            return true;
        current = zorviParentOf(current);
    }
    return false;
}

class ZorviWindowControl {
    enable() {
        this._windows = new Map();  // id -> [window, its 'unmanaged' handler]
        this._exported = Gio.DBusExportedObject.wrapJSObject(ZORVI_INTERFACE, this);
        this._exported.export(Gio.DBus.session, ZORVI_OBJECT_PATH);
        this._created = global.display.connect('window-created',
            (display, window) => this._follow(window, true));
        for (const actor of global.get_window_actors())
            this._follow(actor.get_meta_window(), false);
        this._nameId = Gio.bus_own_name_on_connection(Gio.DBus.session, ZORVI_BUS_NAME,
            Gio.BusNameOwnerFlags.NONE, null, null);
    }

    disable() {
        Gio.bus_unown_name(this._nameId);
        global.display.disconnect(this._created);
        for (const [window, handler] of this._windows.values())
            window.disconnect(handler);
        this._windows.clear();
        this._exported.unexport();
        this._exported = null;
    }

    _follow(window, tell) {
        if (!window)
            return;
        const id = window.get_id();
        if (this._windows.has(id))
            return;
        const handler = window.connect('unmanaged', () => {
            this._windows.delete(id);
            this._exported.emit_signal('WindowRemoved', new GLib.Variant('(t)', [id]));
        });
        this._windows.set(id, [window, handler]);
        if (tell) {
            this._exported.emit_signal('WindowAdded',
                new GLib.Variant('(ti)', [id, window.get_pid()]));
        }
    }

    _window(id) {
        const known = this._windows.get(id);
        return known ? known[0] : null;
    }

    Windows() {
        return [...this._windows.values()].map(([window]) => [window.get_id(), window.get_pid()]);
    }

    WindowsOfProcess(pid) {
        return [...this._windows.values()]
            .filter(([window]) => window.get_pid() > 0 && zorviDescendsFrom(window.get_pid(), pid))
            .map(([window]) => window.get_id());
    }

    Maximize(id) {
        const window = this._window(id);
        if (!window || !window.can_maximize())
            return false;
        window.maximize(Meta.MaximizeFlags.BOTH);
        return true;
    }

    Minimize(id) {
        const window = this._window(id);
        if (!window || !window.can_minimize())
            return false;
        window.minimize();
        return true;
    }
}
