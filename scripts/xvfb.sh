# Sourced by the scripts that need a virtual X display.
#   start_xvfb WIDTHxHEIGHTxDEPTH
# Starts Xvfb on a display number it finds free itself (-displayfd: another
# X server on this machine may own any number we could pick), waits until it
# accepts connections, exports DISPLAY and sets xvfb_pid. Returns non-zero
# with a message when no display can be had.
# -noreset: a display shared by several Wine sessions in a row is not reset
# each time the last program of one session disconnects.
start_xvfb() {
  local screen=$1 numberFile log
  numberFile=$(mktemp) log=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$numberFile" >"$log" 2>&1 &
  xvfb_pid=$!
  local waited number=
  for ((waited = 0; waited < 200; waited++)); do
    # The number is complete once its line has ended.
    if [[ $(wc -l <"$numberFile") -ge 1 ]]; then
      number=$(head -n 1 "$numberFile")
      [[ $number =~ ^[0-9]+$ ]] && break
      number=
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [[ -z $number ]]; then
    kill "$xvfb_pid" 2>/dev/null
    echo "No virtual display: Xvfb reported no display number (it stopped or took over 20 s). Its output:" >&2
    cat "$log" >&2
    rm -f "$numberFile" "$log"
    xvfb_pid=
    return 1
  fi
  rm -f "$numberFile" "$log"
  export DISPLAY=:$number
}
