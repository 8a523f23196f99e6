# Sourced by the screenshot scripts.
# failIfAnyShowsNothing <most black %> <picture>... fails, naming each, when a picture
# shows nothing: a single colour, or more black pixels than the share given (the bare
# display's black, where the window was not drawn; windows drawn on black get 100).
failIfAnyShowsNothing() {
    local mostBlack=$1 empty=0 picture colours black
    shift
    for picture in "$@"; do
        colours=$(convert "$picture" -format %k info:)
        # Every pixel that is not black made white: the mean's complement is the black share.
        black=$(convert "$picture" -fill white +opaque black -format '%[fx:round(100 * (1 - mean))]' info:)
        if [ "$colours" -le 1 ] || [ "$black" -gt "$mostBlack" ]; then
            echo "shows nothing: $picture ($colours colours, $black% black)" >&2
            empty=$((empty + 1))
        fi
    done
    [ "$empty" -eq 0 ]
}
