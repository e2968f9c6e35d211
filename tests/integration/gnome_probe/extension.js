/* exported init */
// For the tests alone: the Shell's own Eval answers only in unsafe mode, which this turns on so
// that a test can read the windows' states from the Shell itself, apart from Zorvi's extension.
function init() {
    return {
        enable() {
            global.context.unsafe_mode = true;
        },
        disable() {
            global.context.unsafe_mode = false;
        },
    };
}
