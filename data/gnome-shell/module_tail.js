
export default class ZorviWindowsExtension extends Extension {
    enable() {
        this._control = new ZorviWindowControl();
        this._control.enable();
    }

    disable() {
        this._control.disable();
        this._control = null;
    }
}
