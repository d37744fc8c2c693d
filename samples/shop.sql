SELECT c.name, c.city, COUNT(o.id) AS orders, SUM(o.total) AS revenue
FROM customers c
INNER JOIN orders o ON c.id = o.customer_id
WHERE o.status = 'shipped' AND c.country IN ('France', 'Germany')
GROUP BY c.name, c.city
HAVING SUM(o.total) > 1000
ORDER BY revenue DESC, c.name
