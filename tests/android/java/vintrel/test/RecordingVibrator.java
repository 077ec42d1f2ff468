package vintrel.test;

import android.os.Vibrator;
import java.util.ArrayList;

// The vibrator the stand-in activity hands out: keeps every pulse it was asked for.
public final class RecordingVibrator extends Vibrator {
  private final ArrayList<Long> pulses = new ArrayList<>();

  @Override
  public void vibrate(long milliseconds) {
    pulses.add(milliseconds);
  }

  public int pulseCount() {
    return pulses.size();
  }

  public int pulse(int index) {
    return (int) (long) pulses.get(index);
  }
}
