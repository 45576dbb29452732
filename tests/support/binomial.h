// C(n, k) as a double, for the odds tests work out by hand.
#pragma once

inline double Binomial(int n, int k) {
    if (k < 0 || n < k) return 0.0;
    double result = 1.0;
    for (int i = 1; i <= k; ++i)
        result = result * (n - k + i) / i;
    return result;
}
